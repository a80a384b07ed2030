// A virtual X display (Xvfb) owned by a test: started at a chosen screen
// size, ready for clients when the constructor returns, stopped on
// destruction, and killed with the test program should that die first.
#pragma once

#include "x_server_process.h"

#include <string>

namespace testsupport {

/// What the server does when its last client leaves.
enum class LastClientLeaves {
    keepRunning, ///< nothing (-noreset): programs can come and go
    reset,       ///< it resets, as a server that xinit starts for one program does
};

/// An Xvfb server on a free display number, with one screen of the given size
/// at 24 bits per pixel.
class XvfbServer {
public:
    /// Starts the server and waits (up to 30 s; over 3 s is reported as a
    /// slow start) until it accepts clients. Throws std::runtime_error when
    /// it does not.
    XvfbServer(unsigned int width, unsigned int height,
               LastClientLeaves lastClientLeaves = LastClientLeaves::keepRunning);
    /// Stops the server (SIGTERM, then SIGKILL after 5 s) and reaps it.
    ~XvfbServer() = default;

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// The display name for DISPLAY, such as ":3".
    const std::string& display() const { return server_.display(); }
    /// The screen's width in pixels.
    unsigned int width() const { return width_; }
    /// The screen's height in pixels.
    unsigned int height() const { return height_; }

private:
    XServerProcess server_;
    unsigned int width_;
    unsigned int height_;
};

} // namespace testsupport
