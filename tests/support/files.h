// Whole files and folders as tests look at them: a file's bytes read or
// written in one go, and the names in a folder. On Windows the bytes go
// through the system's own calls (windows/files.cpp), elsewhere through the
// standard streams (posix/files.cpp).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// The bytes of a file; nothing when it cannot be opened.
std::optional<std::string> readBytes(const std::filesystem::path& file);

/// Writes `bytes` to a new or truncated file, making its folder first.
/// Throws std::runtime_error when the file cannot be written.
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

/// The names of the entries of a folder, sorted, as UTF-8.
std::vector<std::string> folderEntries(const std::filesystem::path& folder);

} // namespace testsupport
