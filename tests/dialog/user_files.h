// The files of the per-user folder as the window tests see them: reading and
// writing them byte for byte, the exact text of settings.txt for a record,
// and the default contents of the four resolution list files.
#pragma once

#include "settings/graphics_settings.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace dialogtest {

using settings::GraphicsSettings;

/// A resolution list file's name and the bytes it is created with.
struct ListFile {
    const char* name;    ///< file name in the per-user folder
    const char* content; ///< default bytes: CR LF after every line but the last
};

/// The four list files with their default contents.
extern const std::array<ListFile, 4> defaultListFiles;

/// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> readBytes(const std::filesystem::path& file);

/// Writes `bytes` to `file`, making its folder first.
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

/// settings.txt as the launcher writes it for `settings`: seven lines, each
/// ending in CR LF.
std::string settingsText(const GraphicsSettings& settings);

/// The same seven lines with LF line ends, as a hand-edited file may have.
std::string settingsTextWithLf(const GraphicsSettings& settings);

} // namespace dialogtest
