// The taskbar as EWMH describes a panel: a window of type dock, placed by
// its own request, with a partial strut naming the strip it reserves.
#include "taskbar.h"

#include "polling.h"
#include "x_display.h"

#include <array>
#include <stdexcept>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testsupport {

namespace {

constexpr auto workAreaTimeout = std::chrono::seconds(20);

// Sets a property of 32-bit items on `window`.
void setCardinals(Display* display, Window window, const char* name, Atom type, const long* items, int count)
{
    XChangeProperty(display, window, XInternAtom(display, name, False), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items), count);
}

std::string describe(const std::vector<long>& area)
{
    if (area.size() < 4)
        return "none";
    return std::to_string(area[2]) + " x " + std::to_string(area[3]) + " at " + std::to_string(area[0]) + ", "
           + std::to_string(area[1]);
}

} // namespace

Taskbar::Taskbar(const std::string& display, const PixelRect& on, int height)
    : strip_{on.left, on.top + on.height - height, on.width, height}
{
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr)
        throw std::runtime_error("cannot open X display " + display);
    Display* x = display_;
    const Window root = DefaultRootWindow(x);
    const int screenHeight = DisplayHeight(x, DefaultScreen(x));

    // A plain black window on the strip.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(x, DefaultScreen(x));
    window_ = XCreateWindow(x, root, strip_.left, strip_.top, static_cast<unsigned int>(strip_.width),
                            static_cast<unsigned int>(strip_.height), 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWBackPixel, &attributes);
    XStoreName(x, window_, "Quorvel test taskbar");
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = strip_.left;
    hints.y = strip_.top;
    hints.width = strip_.width;
    hints.height = strip_.height;
    XSetWMNormalHints(x, window_, &hints);

    // A dock that reserves the strip: struts count from the screen's edge.
    const long dock = static_cast<long>(XInternAtom(x, "_NET_WM_WINDOW_TYPE_DOCK", False));
    setCardinals(x, window_, "_NET_WM_WINDOW_TYPE", XA_ATOM, &dock, 1);
    const long bottom = screenHeight - strip_.top;
    // left, right, top, bottom, then the first and last row or column of each.
    const std::array<long, 12> strut{0, 0, 0, bottom, 0,           0,
                                     0, 0, 0, 0,      strip_.left, strip_.left + strip_.width - 1};
    setCardinals(x, window_, "_NET_WM_STRUT_PARTIAL", XA_CARDINAL, strut.data(), 12);
    setCardinals(x, window_, "_NET_WM_STRUT", XA_CARDINAL, strut.data(), 4);
    XMapWindow(x, window_);
    XSync(x, False);

    // The manager has taken the strip out of its work area (that of the
    // first desktop: x, y, width, height).
    XDisplay reader(display);
    std::vector<long> area;
    const bool reserved = waitUntil(
        [&] {
            area = reader.property32(reader.root(), "_NET_WORKAREA");
            return area.size() >= 4 && area[1] + area[3] <= strip_.top;
        },
        workAreaTimeout, 20ms);
    if (!reserved) {
        XDestroyWindow(x, window_);
        XCloseDisplay(x);
        throw std::runtime_error("the window manager's work area leaves no room for a taskbar of "
                                 + std::to_string(strip_.height) + " px at y " + std::to_string(strip_.top)
                                 + "; its work area: " + describe(area));
    }
}

Taskbar::~Taskbar()
{
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

} // namespace testsupport
