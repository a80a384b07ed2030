// Replacing a file on POSIX systems: the temporary is created new and held
// under an exclusive flock from just after its creation until after the
// rename, and the system drops that lock when the writer dies. A leftover is
// removed only by whoever can take its lock, so process ids play no part and
// their reuse cannot mislead. A cleaner may take the lock in the instant
// between a writer's creation and its locking and remove the file; the
// writer, once locked, sees that its file has lost its name and creates a
// new one.
#include "platform/posix/file_descriptor.h"
#include "platform/system_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace platform::native {

namespace {

// Flushes a folder's entries (a rename in it) to the disk. Some file systems
// cannot flush a folder; the rename has happened all the same.
void syncFolder(const std::filesystem::path& folder)
{
    const FileDescriptor fd(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        fsync(fd.get());
}

// Creates `path` new and locks it. A cleaner may remove the new file before
// it is locked; then it tries again with a new one. Without lock support the
// file is written unlocked: cleaners that cannot lock remove nothing either.
FileDescriptor createLocked(const std::filesystem::path& path)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        FileDescriptor fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (!fd.valid())
            return fd;
        while (flock(fd.get(), LOCK_EX) != 0 && errno == EINTR) {}
        struct stat opened = {};
        if (fstat(fd.get(), &opened) == 0 && opened.st_nlink > 0)
            return fd;
    }
    return FileDescriptor();
}

// Writes every byte.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

unsigned long currentProcessId() { return static_cast<unsigned long>(getpid()); }

void removeIfAbandoned(const std::filesystem::path& temporary, unsigned long /*writerId*/)
{
    // Opened for writing where that is allowed: NFS grants an exclusive lock
    // only on a file open for writing. A leftover we may not write is still
    // locked through a read-only descriptor where the file system allows.
    // Links and anything but plain files are left alone.
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    FileDescriptor fd(open(temporary.c_str(), O_RDWR | flags));
    if (!fd.valid() && errno == EACCES)
        fd.reset(open(temporary.c_str(), O_RDONLY | flags));
    if (!fd.valid())
        return;

    // Removed only while locked, and only if the name still means this file.
    struct stat opened = {};
    struct stat named = {};
    if (fstat(fd.get(), &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd.get(), LOCK_EX | LOCK_NB) == 0
        && lstat(temporary.c_str(), &named) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino)
        unlink(temporary.c_str());
}

TemporaryReplacement replaceThroughTemporary(const std::filesystem::path& temporary,
                                             const std::filesystem::path& target, std::string_view bytes,
                                             std::optional<std::filesystem::perms> mode)
{
    const FileDescriptor fd = createLocked(temporary);
    if (!fd.valid())
        return TemporaryReplacement::noTemporary;

    // The mode, the content and its flush, then the rename and the folder's
    // flush, so that the rename itself survives a power loss. The lock is
    // held until the descriptor closes, after the rename or the removal.
    if ((!mode || fchmod(fd.get(), static_cast<mode_t>(*mode & std::filesystem::perms::mask)) == 0)
        && writeAll(fd.get(), bytes) && fsync(fd.get()) == 0
        && rename(temporary.c_str(), target.c_str()) == 0) {
        syncFolder(target.parent_path());
        return TemporaryReplacement::replaced;
    }
    unlink(temporary.c_str());
    return TemporaryReplacement::failed;
}

bool overwriteInPlace(const std::filesystem::path& file, std::string_view bytes)
{
    // Never a new file, and nothing but a regular one.
    const FileDescriptor fd(open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat opened = {};
    if (!fd.valid() || fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return false;
    return writeAll(fd.get(), bytes) && ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0
           && fsync(fd.get()) == 0;
}

} // namespace platform::native
