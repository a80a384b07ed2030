// The bytes the launcher's per-user files must hold, written out here on
// their own so that tests compare the program's files with an independent
// text: settings.txt for a record and what its aspect ratio and starfield
// values stand for, the four resolution list files as they are first
// created, and the record a first start writes on the desktops the tests
// use.
#pragma once

#include "settings/graphics_settings.h"

#include <array>
#include <string>

namespace testsupport {

/// The line ends of a settings file: the launcher writes CR LF; a file
/// edited by hand may have LF.
enum class LineEnds { crLf, lf };

/// settings.txt for `s`: seven lines, AspectRatio before ResolutionSetting,
/// each ending in `lineEnds`.
inline std::string settingsText(const settings::GraphicsSettings& s, LineEnds lineEnds = LineEnds::crLf)
{
    const std::string end = lineEnds == LineEnds::crLf ? "\r\n" : "\n";
    const auto line = [&end](const std::string& text) { return text + end; };
    return line("[GRAPHICS]")
           + line("Resolution:" + std::to_string(s.resolutionWidth) + "x"
                  + std::to_string(s.resolutionHeight))
           + line("Antialiasing:" + std::to_string(s.antialiasing))
           + line("Fullscreen:" + std::to_string(s.fullscreen))
           + line("Starfield:" + std::to_string(s.starfield))
           + line("AspectRatio:" + std::to_string(s.aspectRatio))
           + line("ResolutionSetting:" + std::to_string(s.resolutionSetting));
}

/// What the AspectRatio values of settings.txt stand for, by value, as the
/// game reads them: the names the dialog shows for them. Each aspect
/// ratio's resolution list file is named after it ("16x10Resolutions.txt").
inline constexpr std::array<const char*, 4> aspectRatioNames{"4x3", "16x9", "16x10", "5x4"};

/// What the Starfield values of settings.txt stand for, by value, as the
/// game reads them: the names the dialog shows for them.
inline constexpr std::array<const char*, 4> starfieldNames{"Disable Stars", "Static Stars", "Moving Stars",
                                                           "Moving & Rotating Stars"};

/// A resolution list file's name and the bytes it is created with.
struct ListFile {
    const char* name;    ///< file name in the per-user folder
    const char* content; ///< default bytes: CR LF after every line but the last
};

/// The four list files with their default contents, in aspect-ratio order
/// (4:3, 5:4, 16:9, 16:10).
inline constexpr std::array<ListFile, 4> defaultListFiles{{
    {"4x3Resolutions.txt",
     "640x480\r\n800x600\r\n1024x768\r\n1152x864\r\n1280x960\r\n1400x1050\r\n1600x1200\r\n"
     "2048x1536\r\n3200x2400\r\n4000x3000\r\n6400x4800"},
    {"5x4Resolutions.txt", "320x256\r\n640x512\r\n1280x1024\r\n2560x2048"},
    {"16x9Resolutions.txt",
     "852x480\r\n1280x720\r\n1365x768\r\n1600x900\r\n1920x1080\r\n2560x1440\r\n3840x2160\r\n7860x4320"},
    {"16x10Resolutions.txt", "1440x900\r\n1680x1050\r\n1920x1200\r\n2560x1600\r\n3840x2400\r\n7680x4800"},
}};

/// The records a launcher's first start writes, by desktop size: the
/// desktop's aspect ratio, a size from its list, and the first-run flags.
inline constexpr settings::GraphicsSettings firstRun1920x1080{
    1280, 720, 0, 1, 1, 1, settings::AspectRatio16x9};
inline constexpr settings::GraphicsSettings firstRun1024x768{1280, 960, 0, 1, 1, 4, settings::AspectRatio4x3};
inline constexpr settings::GraphicsSettings firstRun1280x1024{
    1280, 1024, 0, 1, 1, 2, settings::AspectRatio5x4};
inline constexpr settings::GraphicsSettings firstRun1680x1050{
    1440, 900, 0, 1, 1, 0, settings::AspectRatio16x10};
/// Every 16:10 desktop gets the same record.
inline constexpr settings::GraphicsSettings firstRun1920x1200 = firstRun1680x1050;

} // namespace testsupport
