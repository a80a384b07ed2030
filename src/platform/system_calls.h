// The calls that each system's own sources (posix/ or windows/, one set
// chosen by CMake) give the platform code shared by both. For the platform
// layer's sources only; the rest of the program uses the public headers.
#pragma once

#include "platform/file_read.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::native {

/// readRegularFile for a path that is not empty: looks at what the path
/// names, refuses anything but a regular file without reading it, and reads
/// the file with readBounded.
FileRead readFile(const std::filesystem::path& path, std::size_t limit, std::string& text) noexcept;

/// The value of the environment variable `name`, or an empty path when it
/// is unset or empty.
std::filesystem::path environmentPath(const char* name);

/// The system's own per-user configuration base, used when APPDATA is not
/// set; an empty path when there is none.
std::filesystem::path fallbackBase();

/// This process's id, as the names of its temporary files carry it.
unsigned long currentProcessId();

/// Removes `temporary`, left by the writer with the process id `writerId`,
/// unless a live writer still uses it.
void removeIfAbandoned(const std::filesystem::path& temporary, unsigned long writerId);

/// How a replacement through a temporary file ended.
enum class TemporaryReplacement {
    replaced,    ///< the target has the new content
    noTemporary, ///< the temporary could not be created; nothing changed
    failed,      ///< a later step failed; the target is as it was, the temporary removed
};

/// Creates the new file `temporary` (so that no cleaner removes it while it
/// is written), gives it the permission bits `mode` when there are some,
/// writes `bytes`, flushes it to the disk, and moves it over `target`, the
/// move flushed too. When any step fails, `target` stays as it was and the
/// temporary is removed.
TemporaryReplacement replaceThroughTemporary(const std::filesystem::path& temporary,
                                             const std::filesystem::path& target, std::string_view bytes,
                                             std::optional<std::filesystem::perms> mode);

/// Writes `bytes` over the existing regular file `file` from its start, cuts
/// it to their length and flushes it to the disk: the file itself stays, with
/// its links, owner and permissions. Returns false, with nothing changed,
/// when the file cannot be opened for writing; a write that fails after that
/// leaves part of the new content.
bool overwriteInPlace(const std::filesystem::path& file, std::string_view bytes);

} // namespace platform::native
