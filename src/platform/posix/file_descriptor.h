// The owner of a POSIX file descriptor.
#pragma once

#include <unistd.h>

#include <utility>

namespace platform::native {

/// Owns one open file descriptor and closes it when it goes; -1 owns none.
class FileDescriptor {
public:
    /// Takes `fd` over (-1 for none).
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }

    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    /// The descriptor, or -1.
    int get() const { return fd_; }
    /// True when a descriptor is owned.
    bool valid() const { return fd_ >= 0; }
    /// Closes the owned descriptor, if any, and takes `fd` over.
    void reset(int fd = -1)
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

} // namespace platform::native
