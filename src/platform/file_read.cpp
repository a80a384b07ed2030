// Bounded reading of regular files: look at what the path names first, open
// without blocking, check again on the open file, then read in steps up to
// the limit.
#include "platform/file_read.h"

#include <new>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Bytes asked for per read: the size a file claims is not trusted, so the
// text grows with what really arrives.
constexpr std::size_t readStep = 64 * 1024;

// After a failed look or open: Missing only when nothing at all is there (a
// dangling link is something), so that only a truly absent file is ever
// created afresh by the callers.
FileRead absentOrUnreadable(const std::filesystem::path& path) noexcept
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    return status.type() == std::filesystem::file_type::not_found ? FileRead::Missing : FileRead::Unreadable;
}

#ifdef _WIN32

// Owns a Windows file handle.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

FileRead readPlatformFile(const std::filesystem::path& path, std::size_t limit, std::string& text) noexcept
{
    // A folder, or anything that is not a plain file, is refused before opening.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return absentOrUnreadable(path);
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return FileRead::Unreadable;

    // Opening an existing file or pipe never waits; others may go on using it.
    Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return absentOrUnreadable(path);

    // Only a file on a disk, and not a folder, is read (pipes and character
    // devices report other types).
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &information)
        || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileRead::Unreadable;

    const HANDLE handle = file.get();
    return readBounded(
        [handle](char* buffer, std::size_t size) -> long long {
            DWORD got = 0;
            if (!ReadFile(handle, buffer, static_cast<DWORD>(size), &got, nullptr))
                return -1;
            return static_cast<long long>(got);
        },
        limit, text);
}

#else

// Owns a POSIX file descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileRead readPlatformFile(const std::filesystem::path& path, std::size_t limit, std::string& text) noexcept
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
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return absentOrUnreadable(path);
    struct stat opened = {};
    if (fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return FileRead::Unreadable;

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

#endif

} // namespace

FileRead readBounded(const ReadChunk& readChunk, std::size_t limit, std::string& text) noexcept
{
    text.clear();
    try {
        // Read step by step until the end of the file or the limit.
        while (text.size() < limit) {
            const std::size_t had = text.size();
            const std::size_t wanted = limit - had < readStep ? limit - had : readStep;
            text.resize(had + wanted);
            const long long got = readChunk(text.data() + had, wanted);
            if (got < 0 || static_cast<unsigned long long>(got) > wanted) {
                text.clear();
                return FileRead::Unreadable;
            }
            text.resize(had + static_cast<std::size_t>(got));
            if (got == 0)
                return FileRead::Whole;
        }

        // At the limit: one more byte tells whether the file goes on.
        char probe = 0;
        const long long more = readChunk(&probe, 1);
        if (more < 0) {
            text.clear();
            return FileRead::Unreadable;
        }
        return more == 0 ? FileRead::Whole : FileRead::Cut;
    } catch (const std::bad_alloc&) {
        // No memory for the text: the file cannot be read, like any other failure.
        text.clear();
        return FileRead::Unreadable;
    }
}

FileRead readRegularFile(const std::filesystem::path& path, std::size_t limit, std::string& text) noexcept
{
    text.clear();
    if (path.empty())
        return FileRead::Missing;
    return readPlatformFile(path, limit, text);
}

} // namespace platform
