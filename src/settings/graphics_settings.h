// The player's graphics settings and their file, settings.txt, in the
// per-user folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

/// Positions in the dialog's AspectRatio list, the values of `aspectRatio`
/// and the indices of the resolution lists.
enum AspectRatioIndex : std::int32_t {
    AspectRatio4x3 = 0,
    AspectRatio16x9 = 1,
    AspectRatio16x10 = 2,
    AspectRatio5x4 = 3,
};

/// Values of `starfield`.
enum StarfieldMode : std::int32_t {
    StarfieldDisabled = 0,
    StarfieldStatic = 1,
    StarfieldMoving = 2,
    StarfieldMovingRotating = 3,
};

/// The player's graphics choices; a new record holds the built-in defaults.
struct GraphicsSettings {
    std::int32_t resolutionWidth = 1920;
    std::int32_t resolutionHeight = 1080;
    std::int32_t antialiasing = 0; ///< shown as the dialog's "VSync" checkbox
    std::int32_t fullscreen = 0;
    std::int32_t starfield = StarfieldMovingRotating;
    std::int32_t resolutionSetting = 4; ///< position in the current aspect ratio's resolution list
    std::int32_t aspectRatio = AspectRatio16x9;

    bool operator==(const GraphicsSettings&) const = default;
};

/// Returns the stored settings. When settings.txt does not exist yet, creates
/// the per-user folder and the file with first-run values chosen from the
/// desktop's aspect ratio, and returns those. Anything else at its path that
/// cannot be read (a folder, a FIFO, a device, a read error) gives the
/// built-in defaults and is left as it is; of a larger file only the first
/// settingsFileLimit bytes (settings_files.h) are read. Never blocks, never
/// throws.
GraphicsSettings loadGraphicsSettings() noexcept;

/// Rewrites settings.txt from `settings`; does nothing when it cannot.
/// Never creates the per-user folder, never throws.
void saveGraphicsSettings(const GraphicsSettings& settings) noexcept;

/// The first-run record for a desktop of `width` x `height` pixels.
GraphicsSettings firstRunSettings(unsigned int width, unsigned int height);

/// Reads a settings file's text; fields not found keep their built-in defaults.
GraphicsSettings parseGraphicsSettings(std::string_view text);

/// The exact bytes of settings.txt for `settings`.
std::string formatGraphicsSettings(const GraphicsSettings& settings);

} // namespace settings
