// The "file kind" dimension of the fuzz targets: the first bytes of an input
// pick how its content reaches the reader (parsed in memory, read from a
// regular file with a small limit, read through a source that fails, or not
// readable at all because a folder, a FIFO or a link to /dev/zero sits at the
// path), and these helpers make each kind and check what reading it gave.
// Every failed check aborts, which libFuzzer reports as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzkinds {

/// How an input's content reaches the reader.
enum class FileKind {
    inMemory,      ///< the text itself, no file
    regularFile,   ///< a regular file, read whole and with a small limit
    failingRead,   ///< the reading loop over a source whose reads can fail
    folder,        ///< a folder at the path
    fifo,          ///< a FIFO at the path
    linkToDevZero, ///< a link to /dev/zero at the path
};

/// An input split into its header and its content.
struct FuzzInput {
    FileKind kind;            ///< from the first byte
    std::uint8_t parameter;   ///< the second byte: a read limit, or a chunk size
    std::uint8_t failing;     ///< the third byte: which read fails
    std::string_view content; ///< the bytes after the header
};

/// Splits an input; false when it is shorter than the three header bytes.
bool splitInput(const std::uint8_t* data, std::size_t size, FuzzInput& input);

/// The path of `name` in the game's folder under an APPDATA of this
/// process's own (set on the first call), with whatever was there removed.
/// The folder's other files stay from one input to the next.
std::filesystem::path emptyPathInGameFolder(const char* name);

/// Puts an unreadable kind (folder, FIFO, link to /dev/zero) at `path`.
void placeUnreadable(FileKind kind, const std::filesystem::path& path);

/// Aborts unless `path` is still of the unreadable kind `kind`.
void checkStillThere(FileKind kind, const std::filesystem::path& path);

/// Writes `content` to the regular file `path`.
void writeRegular(const std::filesystem::path& path, std::string_view content);

/// Reads the regular file `path`, which holds `content`, with the limit
/// `limit`, aborting unless the text is `content` when it fits and its whole
/// lines within the limit otherwise. Returns the text read.
std::string readWithLimit(const std::filesystem::path& path, std::string_view content, std::size_t limit);

/// Reads `content` through the reading loop in chunks of `chunk` bytes,
/// read number `failing` failing, aborting unless the outcome is an empty
/// Unreadable when that read comes before the end, and the whole content
/// otherwise.
void readWithFailure(std::string_view content, std::size_t chunk, int failing);

} // namespace fuzzkinds
