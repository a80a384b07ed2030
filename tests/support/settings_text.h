// The bytes settings.txt must hold for a record, written out here on their
// own so that tests compare the program's file with an independent text.
#pragma once

#include "settings/graphics_settings.h"

#include <string>

namespace testsupport {

/// settings.txt for `s`: seven lines ending in CR LF, AspectRatio before
/// ResolutionSetting.
inline std::string expectedSettingsText(const settings::GraphicsSettings& s)
{
    return "[GRAPHICS]\r\nResolution:" + std::to_string(s.resolutionWidth) + "x"
           + std::to_string(s.resolutionHeight) + "\r\nAntialiasing:" + std::to_string(s.antialiasing)
           + "\r\nFullscreen:" + std::to_string(s.fullscreen) + "\r\nStarfield:" + std::to_string(s.starfield)
           + "\r\nAspectRatio:" + std::to_string(s.aspectRatio)
           + "\r\nResolutionSetting:" + std::to_string(s.resolutionSetting) + "\r\n";
}

} // namespace testsupport
