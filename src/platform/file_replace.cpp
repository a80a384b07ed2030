// Replacing a file through a temporary file and a rename, so that a crash, a
// full disk or a failed write never leaves a half-written file behind.
#include "file_replace.h"

#include <cstdio>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef _WIN32
int currentProcessId() { return _getpid(); }
int openNew(const std::filesystem::path& path)
{
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const int written = _write(fd, bytes.data(), static_cast<unsigned>(bytes.size()));
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}
bool flushToDisk(int fd) { return _commit(fd) == 0; }
bool closeFile(int fd) { return _close(fd) == 0; }
#else
int currentProcessId() { return static_cast<int>(getpid()); }
int openNew(const std::filesystem::path& path)
{
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}
bool flushToDisk(int fd) { return fsync(fd) == 0; }
bool closeFile(int fd) { return close(fd) == 0; }
#endif

} // namespace

bool replaceFileContent(const std::filesystem::path& target, std::string_view bytes)
{
    // A temporary beside the target, so the rename stays within one file system.
    std::filesystem::path temporary = target;
    temporary += ".tmp" + std::to_string(currentProcessId());

    // A leftover of an earlier run that died mid-write is never reused.
    std::error_code error;
    std::filesystem::remove(temporary, error);
    const int fd = openNew(temporary);
    if (fd < 0)
        return false;

    // Every step must succeed, the close included (it can report a failed write).
    bool written = writeAll(fd, bytes);
    written = flushToDisk(fd) && written;
    written = closeFile(fd) && written;

    if (written)
        std::filesystem::rename(temporary, target, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace platform
