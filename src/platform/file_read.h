// Reading a file only when it is a regular file, and only up to a limit, so
// that whatever sits at a path (a folder, a FIFO, a device, a link to one, a
// huge file) never blocks, exhausts memory or throws.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

/// What reading a file found.
enum class FileRead {
    Whole,      ///< every byte of a regular file was read
    Cut,        ///< the first `limit` bytes of a regular file were read; more follow
    Missing,    ///< nothing exists at the path, not even a dangling link
    Unreadable, ///< something exists there but is no readable regular file, or a read failed
};

/// Reads the regular file at `path` (links followed) into `text`, at most
/// `limit` bytes. Anything else at the path (folder, FIFO, device, socket) is
/// refused without being opened for reading, and a read error at any point
/// makes the whole file Unreadable. `text` is empty unless the result is
/// Whole or Cut. An empty path is Missing. Never blocks, never throws.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t limit, std::string& text) noexcept;

/// What a failed look at or open of `path` means: Missing only when nothing
/// at all is there (a dangling link is something), so that only a truly
/// absent file is ever created afresh by the callers; Unreadable otherwise.
FileRead absentOrUnreadable(const std::filesystem::path& path) noexcept;

/// One read from an open file into `buffer` (at most `size` bytes): the
/// number of bytes read, 0 at the end of the file, negative on an error.
using ReadChunk = std::function<long long(char* buffer, std::size_t size)>;

/// The reading loop of readRegularFile, over any source of chunks: reads
/// until the end (Whole), until `limit` bytes when more follow (Cut), or
/// until an error (Unreadable, `text` emptied). Never throws.
FileRead readBounded(const ReadChunk& readChunk, std::size_t limit, std::string& text) noexcept;

} // namespace platform
