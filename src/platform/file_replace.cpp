// Replacing a file through a temporary file and a rename, so that a crash, a
// full disk or a failed write never leaves a half-written file behind, and a
// power loss right after the replacement brings back neither the old file nor
// nothing at all.
//
// The temporary is "<file>.tmp<pid>" beside the file. A writer killed in the
// middle of a save leaves its temporary behind; every replacement first
// removes the temporaries of the same file whose writers are gone, and never
// one that a live writer is still using. How a live writer is recognised:
// - POSIX: the writer holds an exclusive flock on its temporary from just
//   after creating it until after the rename, and the system drops that lock
//   when the writer dies. A leftover is removed only by whoever can take its
//   lock, so process ids play no part and their reuse cannot mislead. A
//   cleaner may take the lock in the instant between a writer's creation and
//   its locking and remove the file; the writer, once locked, sees that its
//   file has lost its name and creates a new one.
// - Windows: while the writer writes, its handle, opened without
//   FILE_SHARE_DELETE, makes every deletion fail. MoveFileExW needs that
//   handle closed, so for the moment between closing and moving, the process
//   id in the name is asked: a temporary whose process still runs is kept. A
//   reused id can only keep a leftover until a later replacement, never
//   remove a live writer's file.
#include "platform/file_replace.h"

#include <exception>
#include <optional>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

using NativeString = std::filesystem::path::string_type;

#ifdef _WIN32

unsigned long currentProcessId() { return GetCurrentProcessId(); }

// True while the process `id` runs; a process that cannot be asked about
// (another user's, say) counts as running.
bool processRunning(unsigned long id)
{
    const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

// Removes a temporary of an earlier writer unless that writer still runs or
// still has it open.
void removeIfAbandoned(const std::filesystem::path& temporary, unsigned long writerId)
{
    // This process saves one file at a time: a temporary with its own id is
    // a leftover of an earlier process that had the same id.
    if (writerId != currentProcessId() && processRunning(writerId))
        return;
    DeleteFileW(temporary.c_str());
}

// The temporary being written: created new, written, flushed, then moved
// over the target or removed.
class Temporary {
public:
    explicit Temporary(std::filesystem::path path) : path_(std::move(path)) {}
    ~Temporary() { closeHandle(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    /// Creates the file; no other process may delete it while it is open.
    bool create()
    {
        handle_ = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        return handle_ != INVALID_HANDLE_VALUE;
    }

    /// Writes every byte.
    bool write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const DWORD wanted = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data(), wanted, &written, nullptr) || written == 0)
                return false;
            bytes.remove_prefix(written);
        }
        return true;
    }

    /// Flushes the content to the disk.
    bool flush() { return FlushFileBuffers(handle_) != 0; }

    /// Closes the file and moves it over `target`, the move itself written
    /// through to the disk before it returns.
    bool moveOver(const std::filesystem::path& target)
    {
        if (!closeHandle())
            return false;
        return MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               != 0;
    }

    /// Closes and deletes the file.
    void discard()
    {
        closeHandle();
        DeleteFileW(path_.c_str());
    }

private:
    bool closeHandle()
    {
        if (handle_ == INVALID_HANDLE_VALUE)
            return true;
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

    std::filesystem::path path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

#else

unsigned long currentProcessId() { return static_cast<unsigned long>(getpid()); }

// Removes a temporary of an earlier writer when its lock can be taken, that
// is when no live writer holds it. Links and anything but plain files are
// left alone.
void removeIfAbandoned(const std::filesystem::path& temporary, unsigned long /*writerId*/)
{
    const int fd = open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat opened = {};
    struct stat named = {};
    // Removed only while locked, and only if the name still means this file.
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0
        && lstat(temporary.c_str(), &named) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino)
        unlink(temporary.c_str());
    close(fd);
}

// Flushes a folder's entries (a rename in it) to the disk. Some file systems
// cannot flush a folder; the rename has happened all the same.
void syncFolder(const std::filesystem::path& folder)
{
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// The temporary being written: created new and locked, written, flushed,
// then renamed over the target or removed. The lock is held to the end.
class Temporary {
public:
    explicit Temporary(std::filesystem::path path) : path_(std::move(path)) {}
    ~Temporary()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    /// Creates the file and locks it, so that no cleaner removes it.
    bool create()
    {
        // A cleaner may remove the new file before it is locked; then try
        // again with a new one. Without lock support the file is written
        // unlocked: cleaners that cannot lock remove nothing either.
        for (int attempt = 0; attempt < 3; ++attempt) {
            fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd_ < 0)
                return false;
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
            struct stat opened = {};
            if (fstat(fd_, &opened) == 0 && opened.st_nlink > 0)
                return true;
            close(fd_);
            fd_ = -1;
        }
        return false;
    }

    /// Writes every byte.
    bool write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    /// Flushes the content to the disk.
    bool flush() { return fsync(fd_) == 0; }

    /// Renames the file over `target` and flushes the folder, so that the
    /// rename itself survives a power loss.
    bool moveOver(const std::filesystem::path& target)
    {
        if (rename(path_.c_str(), target.c_str()) != 0)
            return false;
        syncFolder(target.parent_path());
        return true;
    }

    /// Removes the file, still locked.
    void discard() { unlink(path_.c_str()); }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

#endif

// The process id in the name of a temporary of `fileName`
// ("<fileName>.tmp<digits>"); nothing for any other name.
std::optional<unsigned long> temporaryWriterId(const NativeString& name, const NativeString& fileName)
{
    const NativeString prefix = fileName + std::filesystem::path(".tmp").native();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0
        || name.size() - prefix.size() > 10)
        return std::nullopt;
    unsigned long id = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
        id = id * 10 + static_cast<unsigned long>(name[i] - '0');
    }
    return id;
}

// Removes the temporaries of `target` that dead writers left beside it.
void removeAbandonedTemporaries(const std::filesystem::path& target)
{
    const NativeString fileName = target.filename().native();
    std::error_code error;
    std::filesystem::directory_iterator entry(target.parent_path(), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
        if (const auto writerId = temporaryWriterId(entry->path().filename().native(), fileName))
            removeIfAbandoned(entry->path(), *writerId);
}

} // namespace

bool replaceFileContent(const std::filesystem::path& target, std::string_view bytes) noexcept
{
    try {
        // Leftovers of dead writers first, this process's own name included.
        removeAbandonedTemporaries(target);

        // A temporary beside the target, so the rename stays within one file system.
        std::filesystem::path path = target;
        path += ".tmp" + std::to_string(currentProcessId());
        Temporary temporary(path);
        if (!temporary.create())
            return false;

        // Every step must succeed before the target is replaced.
        if (temporary.write(bytes) && temporary.flush() && temporary.moveOver(target))
            return true;
        temporary.discard();
        return false;
    } catch (const std::exception&) {
        // Only building a path can throw (no memory): nothing was replaced.
        return false;
    }
}

} // namespace platform
