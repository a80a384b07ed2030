// Paths of the files in the per-user folder, and reading a whole file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace settings_files {

/// The path of `fileName` in the per-user folder `folder` (empty when the
/// folder could not be located).
std::filesystem::path pathOf(const std::filesystem::path& folder, const char* fileName);

/// What opening a file for reading found.
enum class Presence { Read, Missing, Unreadable };

/// Reads the whole file at `path` into `text`. Missing means the file surely
/// does not exist; Unreadable means it may exist but could not be read.
Presence readWholeFile(const std::filesystem::path& path, std::string& text);

} // namespace settings_files
