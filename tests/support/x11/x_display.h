// A test's own connection to an X display, for looking at the windows of the
// program under test from outside: finding a window by its title, its place,
// size and map state, its properties, the pixels on the screen, and sending
// it the window system's close request, directly or through the window
// manager.
//
// X11 headers are not included here (their macros clash with SFML's names);
// windows are handed around as plain X ids.
#pragma once

#include "pixels.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

namespace testsupport {

/// An X window id.
using XWindowId = unsigned long;

/// Where a window is and whether it can be seen.
struct WindowGeometry {
    int x = 0;               ///< left edge, in root-window (screen) coordinates
    int y = 0;               ///< top edge, in root-window (screen) coordinates
    unsigned int width = 0;  ///< inner width in pixels
    unsigned int height = 0; ///< inner height in pixels
    bool viewable = false;   ///< mapped, and every ancestor mapped too
};

/// An open connection to one X display. X protocol errors (such as asking
/// about a window that has just gone) are absorbed and turn into empty
/// results instead of ending the test program.
class XDisplay {
public:
    /// Connects to `name` (such as ":3"). Throws std::runtime_error on failure.
    explicit XDisplay(const std::string& name);
    /// Closes the connection.
    ~XDisplay();

    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    /// The root window of the default screen.
    XWindowId root() const;

    /// The screen's size in pixels.
    unsigned int screenWidth() const;
    unsigned int screenHeight() const;

    /// The first window, searched depth-first from the root, whose WM_NAME
    /// equals `title` exactly; nothing when there is none.
    std::optional<XWindowId> findWindow(const std::string& title);

    /// The window's geometry in screen coordinates; nothing when it is gone.
    std::optional<WindowGeometry> geometry(XWindowId window);
    /// A window's state as `geometry` found it, for failure messages: "684 x
    /// 468 window at 618, 306, mapped, on a 1920 x 1080 screen" ("unmapped"
    /// while it cannot be seen), or "window gone" for nothing.
    std::string describe(const std::optional<WindowGeometry>& where) const;

    /// Where the pointer is, in screen coordinates.
    std::pair<int, int> pointerPosition();

    /// The window's WM_NAME; nothing when it has none or is gone.
    std::optional<std::string> title(XWindowId window);

    /// The 32-bit items of a window property (such as "_MOTIF_WM_HINTS");
    /// empty when the property is missing or not of 32-bit format.
    std::vector<long> property32(XWindowId window, const std::string& name);

    /// True when the rectangle lies wholly on the screen: only then can its
    /// pixels be seen.
    bool onScreen(int left, int top, unsigned int width, unsigned int height) const;
    /// Where a rectangle lies, for failure messages: "at 1387, 524", with
    /// ", off the 1280 x 1024 screen" added when it is not wholly on it.
    std::string describePlace(int left, int top, unsigned int width, unsigned int height) const;

    /// The screen pixels of a rectangle; nothing when it does not lie wholly
    /// on the screen (see onScreen), so that a test fails on what it cannot
    /// see instead of judging part of it. Throws std::runtime_error only when
    /// the X server refuses the request.
    std::optional<Screenshot> capture(int left, int top, unsigned int width, unsigned int height);
    /// The colour of the screen pixel at (x, y); nothing when it lies off
    /// the screen.
    std::optional<Rgb> pixel(int x, int y);

    /// Sends the window the window system's close request: a WM_PROTOCOLS
    /// client message carrying WM_DELETE_WINDOW. True when it was sent.
    bool sendCloseRequest(XWindowId window);

    /// Asks the window manager to close the window, as a click on the close
    /// box of its title bar does: a _NET_CLOSE_WINDOW client message to the
    /// root window. The manager then sends the window its close request.
    /// True when it was sent.
    bool sendManagerCloseRequest(XWindowId window);

private:
    ::_XDisplay* display_ = nullptr;
};

} // namespace testsupport
