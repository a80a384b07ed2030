// The owner of a Windows handle.
#pragma once

#include <windows.h>

#include <utility>

namespace platform::native {

/// Owns one handle of a kernel object (a file, a process, a thread) and
/// closes it when it goes. Both of the system's "no handle" values, null and
/// INVALID_HANDLE_VALUE, own nothing.
class Handle {
public:
    /// Takes `handle` over.
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { close(); }

    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept
    {
        close();
        handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    /// The handle, or one of the "no handle" values.
    HANDLE get() const { return handle_; }
    /// True when a handle is owned.
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    /// Closes the owned handle, if any; false when closing it failed (a file
    /// whose last writes could not be completed).
    bool close()
    {
        if (!valid())
            return true;
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

} // namespace platform::native
