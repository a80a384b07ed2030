// Looking at and opening a file for bounded reading on POSIX systems: a FIFO
// or a device is never opened, and the open file is checked again.
#include "platform/posix/file_descriptor.h"
#include "platform/system_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform::native {

FileRead readFile(const std::filesystem::path& path, std::size_t limit, std::string& text) noexcept
{
    // Look before opening: a FIFO or a device is never opened at all, since
    // opening one can wait for a writer or have effects of its own.
    struct stat named = {};
    if (stat(path.c_str(), &named) != 0)
        return absentOrUnreadable(path);
    if (!S_ISREG(named.st_mode))
        return FileRead::Unreadable;

    // Should the path have changed into a FIFO since the look, a non-blocking
    // open still returns at once, and the check on the open file refuses it.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid())
        return absentOrUnreadable(path);
    struct stat opened = {};
    if (fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return FileRead::Unreadable;

    // Reads that a signal interrupts are made again.
    const int fd = file.get();
    return readBounded(
        [fd](char* buffer, std::size_t size) -> long long {
            ssize_t got = 0;
            do
                got = read(fd, buffer, size);
            while (got < 0 && errno == EINTR);
            return static_cast<long long>(got);
        },
        limit, text);
}

} // namespace platform::native
