// Paths of the files in the per-user folder, how much of each is read, and
// reading one safely whatever sits at its path.
#pragma once

#include "platform/file_read.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace settings {

/// The most bytes read of settings.txt; whatever lies beyond is not read.
inline constexpr std::size_t settingsFileLimit = std::size_t{1} << 20; // 1 MiB
/// The most bytes read of a resolution list file.
inline constexpr std::size_t listFileLimit = std::size_t{16} << 20; // 16 MiB

/// The path of `fileName` in the per-user folder `folder` (empty when the
/// folder could not be located).
std::filesystem::path pathOf(const std::filesystem::path& folder, const char* fileName);

/// Reads the file at `path` into `text`: only a regular file (links
/// followed), and at most `limit` bytes of it; a last line that the limit
/// cuts short is dropped (the result is then Cut). Missing means that nothing
/// at all is there, so the file may be created; Unreadable means that
/// something is there but could not be read (a folder, a FIFO, a device, a
/// dangling link, a read error), and must be left alone. Never blocks,
/// never throws.
platform::FileRead readTextFile(const std::filesystem::path& path, std::size_t limit,
                                std::string& text) noexcept;

/// The text of a file cut at the read limit, without its last line, which
/// the limit may have cut short: up to and with the last line feed, or
/// nothing when there is none.
std::string_view wholeLines(std::string_view text);

} // namespace settings
