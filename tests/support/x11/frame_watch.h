// Frames a program presents in its window, seen from outside through the X
// DAMAGE extension: every frame drawn into the window reports damage, even
// one that shows the same pixels as the last. A test waits for frames to know
// that the program has gone through its loop since some input reached the
// display: a frame loop that reads every pending event and then draws has
// read that input once a later frame shows, whether the input changed the
// picture or not.
//
// Frames also tell a wait when to stop: a program that keeps presenting
// frames while what the test sees of its window stays the same has shown
// what it shows, and a wait for something else can fail at once, however
// long its limit, instead of running it out (lookSettled).
#pragma once

#include "polling.h"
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

    /// How many frames a look must stay the same through to count as settled.
    static constexpr int settlingFrames = 10;

    /// For a wait that polls what it sees of the window: `look` describes
    /// what this poll saw. True once every poll has seen the same look while
    /// the window presented frames between polls, settlingFrames times: the
    /// program draws that look and goes on drawing it. A window that draws
    /// nothing never settles, so an undrawn window at start, a program that
    /// is busy, or exposures of the window (a few at most) are not taken
    /// for its picture. Does not wait.
    bool lookSettled(const std::string& look);
    /// The words that follow a settled look in a failure message.
    static std::string settledNote();
    /// One poll's answer for a look that is not what the wait is for:
    /// Seen::settledOtherwise once `look` has settled (see lookSettled), with
    /// settledNote() added to `seen`, the failure message's account of what
    /// was seen (which may be `look` itself); Seen::notYet before. Does not
    /// wait.
    Seen settledOrNotYet(const std::string& look, std::string& seen);

private:
    // Waits until `deadline` for a report of damage made after the server
    // handled this connection's request number `request`; true when one came.
    bool nextDamageSince(unsigned long request, std::chrono::steady_clock::time_point deadline);

    // Without waiting: true when a frame was presented since the last call
    // that returned true (or since the watch began).
    bool presentedSinceLastLook();

    ::_XDisplay* display_ = nullptr;
    unsigned long damage_ = 0;   // the DAMAGE object on the window
    int eventBase_ = 0;          // the extension's first event number
    unsigned long lookedAt_ = 0; // the request after which presentedSinceLastLook counts damage
    std::string lastLook_;       // what lookSettled was last given
    int framesWithLook_ = 0;     // polls since then at which a new frame had come
};

} // namespace testsupport
