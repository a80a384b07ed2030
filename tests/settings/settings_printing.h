// How the settings tests print a GraphicsSettings record in a failure
// message: its seven fields by name, instead of its raw bytes.
#pragma once

#include "settings/graphics_settings.h"

#include <ostream>

// In the record's own namespace, where GoogleTest finds it by
// argument-dependent lookup.
namespace settings {

/// Prints `settings` as "{ resolution 1280x720, antialiasing 0, ... }".
inline void PrintTo(const GraphicsSettings& settings, std::ostream* out)
{
    *out << "{ resolution " << settings.resolutionWidth << "x" << settings.resolutionHeight
         << ", antialiasing " << settings.antialiasing << ", fullscreen " << settings.fullscreen
         << ", starfield " << settings.starfield << ", resolution setting " << settings.resolutionSetting
         << ", aspect ratio " << settings.aspectRatio << " }";
}

} // namespace settings
