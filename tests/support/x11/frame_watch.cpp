// Frames counted through the X DAMAGE extension, written against Xlib and
// libXdamage directly.
#include "frame_watch.h"

#include <stdexcept>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

namespace testsupport {

namespace {

// The window may go before the watch does (the program under test ends),
// and the damage object with it: the errors that follow are absorbed, as
// XDisplay absorbs its own.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

} // namespace

FrameWatch::FrameWatch(const std::string& display, XWindowId window)
{
    XSetErrorHandler(ignoreXError);
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr)
        throw std::runtime_error("cannot open X display " + display);
    int errorBase = 0;
    if (XDamageQueryExtension(display_, &eventBase_, &errorBase) == 0) {
        XCloseDisplay(display_);
        throw std::runtime_error("the X display " + display + " has no DAMAGE extension");
    }
    // One report each time the window's damage turns from none to some.
    lookedAt_ = NextRequest(display_);
    damage_ = XDamageCreate(display_, window, XDamageReportNonEmpty);
    XSync(display_, False);
}

FrameWatch::~FrameWatch()
{
    // Gone already when the window has gone.
    XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
}

bool FrameWatch::waitForFrames(int count, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (int frame = 0; frame < count; ++frame) {
        // The server empties the damage after every request that reached it
        // before (the first time: before the call, from any client); only a
        // drawing after that reports anew.
        const unsigned long emptied = NextRequest(display_);
        XDamageSubtract(display_, damage_, None, None);
        if (!nextDamageSince(emptied, deadline))
            return false;
    }
    return true;
}

bool FrameWatch::lookSettled(const std::string& look)
{
    // A new look starts the count again; the same one counts the polls that
    // a new frame came before.
    const bool presented = presentedSinceLastLook();
    if (look != lastLook_) {
        lastLook_ = look;
        framesWithLook_ = 0;
        return false;
    }
    if (presented)
        ++framesWithLook_;
    return framesWithLook_ >= settlingFrames;
}

std::string FrameWatch::settledNote()
{
    return ", the same through " + std::to_string(settlingFrames) + " frames that the window presented";
}

Seen FrameWatch::settledOrNotYet(const std::string& look, std::string& seen)
{
    if (!lookSettled(look))
        return Seen::notYet;
    seen += settledNote();
    return Seen::settledOtherwise;
}

bool FrameWatch::presentedSinceLastLook()
{
    // Damage reported since the last count means a frame; emptied again,
    // the window reports the next one anew.
    if (!nextDamageSince(lookedAt_, std::chrono::steady_clock::now()))
        return false;
    lookedAt_ = NextRequest(display_);
    XDamageSubtract(display_, damage_, None, None);
    XFlush(display_);
    return true;
}

bool FrameWatch::nextDamageSince(unsigned long request, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // An event carries the number of the last request of this connection
        // that the server had handled when it made the event: reports made
        // before `request` was handled are stale.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == eventBase_ + XDamageNotify && event.xany.serial >= request)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()) + 1);
    }
}

} // namespace testsupport
