// Frames a program presents in its window, seen from outside through the X
// DAMAGE extension: every frame drawn into the window reports damage, even
// one that shows the same pixels as the last. A test waits for frames to know
// that the program has gone through its loop since some input reached the
// display: a frame loop that reads every pending event and then draws has
// read that input once a later frame shows, whether the input changed the
// picture or not.
#pragma once

#include "x_display.h"

#include <chrono>
#include <string>

struct _XDisplay;

namespace testsupport {

/// Counts the frames one window presents, over an X connection of its own.
/// X protocol errors (the window gone, and its damage with it) are absorbed.
class FrameWatch {
public:
    /// Watches `window` on `display` (such as ":3"). Throws
    /// std::runtime_error when the display cannot be opened or lacks DAMAGE.
    FrameWatch(const std::string& display, XWindowId window);
    /// Stops watching and closes the connection.
    ~FrameWatch();

    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    /// Waits until the window has presented `count` frames, the first drawn
    /// after every request that reached the display before the call (input
    /// that xdotool sent included), each later one after the one before was
    /// seen. True when they came within `timeout`.
    bool waitForFrames(int count, std::chrono::milliseconds timeout);

private:
    // Waits until `deadline` for a report of damage made after the server
    // handled this connection's request number `request`; true when one came.
    bool nextDamageSince(unsigned long request, std::chrono::steady_clock::time_point deadline);

    ::_XDisplay* display_ = nullptr;
    unsigned long damage_ = 0; // the DAMAGE object on the window
    int eventBase_ = 0;        // the extension's first event number
};

} // namespace testsupport
