// A taskbar of the test's own on an X display: a dock window along one edge
// of the screen that reserves its strip, as a desktop's panel does, so the
// window manager shrinks the work area it announces (_NET_WORKAREA) by that
// strip. Programs that keep off taskbars (Wine reports the work area to
// Windows programs as a monitor's rcWork) then see a work area smaller than
// the monitor.
#pragma once

#include "geometry.h"

#include <string>

struct _XDisplay;

namespace testsupport {

/// A dock window at the bottom of the screen, `height` pixels high and as
/// wide as the rectangle it lies on, mapped until destruction.
class Taskbar {
public:
    /// Opens a connection to `display`, maps a dock window
    /// (_NET_WM_WINDOW_TYPE_DOCK) along the bottom edge of `on` (a monitor,
    /// in screen pixels, whose bottom edge is the screen's) and reserves that
    /// strip (_NET_WM_STRUT_PARTIAL and _NET_WM_STRUT), then waits (up to
    /// 20 s) until the window manager's work area leaves the strip out.
    /// Throws std::runtime_error with the work area it saw when it does not,
    /// or when the display cannot be opened.
    Taskbar(const std::string& display, const PixelRect& on, int height);
    /// Unmaps and destroys the window and closes the connection.
    ~Taskbar();

    Taskbar(const Taskbar&) = delete;
    Taskbar& operator=(const Taskbar&) = delete;

    /// The strip the taskbar covers, in screen pixels.
    const PixelRect& strip() const { return strip_; }

private:
    ::_XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    PixelRect strip_;
};

} // namespace testsupport
