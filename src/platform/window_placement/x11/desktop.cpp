// The desktop of an X display, as the window placement takes it: the
// monitors from RandR's monitor list (RandR 1.5), else Xinerama's screens,
// else the screen itself. Only reported here; the choice among them is
// window_placement.cpp's.
#include "platform/window_placement/x11/desktop.h"

#include "sfml_layer/graphics.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Closes a connection of our own.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// RandR's active monitors, as the server's settings (xrandr) lay them out;
// none without RandR 1.5.
std::vector<Monitor> randrMonitors(Display* display, Window root)
{
    // The server is asked first whether it has RandR at all: libXrandr keeps
    // a record for each connection it is asked on, and on a server without
    // RandR never frees it when the connection closes (one for every window
    // placed).
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    if (!XQueryExtension(display, RANDR_NAME, &opcode, &eventBase, &errorBase))
        return {};
    int major = 0;
    int minor = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor)
        || major < 1 || (major == 1 && minor < 5))
        return {};
    int count = 0;
    XRRMonitorInfo* listed = XRRGetMonitors(display, root, True, &count);
    std::vector<Monitor> monitors;
    for (int i = 0; listed != nullptr && i < count; ++i) {
        const XRRMonitorInfo& m = listed[i];
        monitors.push_back(
            {{m.x, m.y, static_cast<unsigned int>(m.width), static_cast<unsigned int>(m.height)},
             m.primary != 0});
    }
    if (listed != nullptr)
        XRRFreeMonitors(listed);
    return monitors;
}

// Xinerama's screens, the first of them the primary; none without Xinerama.
std::vector<Monitor> xineramaScreens(Display* display)
{
    int eventBase = 0;
    int errorBase = 0;
    if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display))
        return {};
    int count = 0;
    XineramaScreenInfo* listed = XineramaQueryScreens(display, &count);
    std::vector<Monitor> monitors;
    for (int i = 0; listed != nullptr && i < count; ++i) {
        const XineramaScreenInfo& s = listed[i];
        monitors.push_back(
            {{s.x_org, s.y_org, static_cast<unsigned int>(s.width), static_cast<unsigned int>(s.height)},
             i == 0});
    }
    if (listed != nullptr)
        XFree(listed);
    return monitors;
}

} // namespace

namespace x11 {

Desktop screenDesktop(Display* display, int screen)
{
    // The monitors of the first source that offers a primary monitor.
    if (std::vector<Monitor> monitors = randrMonitors(display, RootWindow(display, screen));
        choosePrimaryMonitor(monitors))
        return {std::move(monitors)};
    if (std::vector<Monitor> monitors = xineramaScreens(display); choosePrimaryMonitor(monitors))
        return {std::move(monitors)};
    return {{{{0, 0, static_cast<unsigned int>(DisplayWidth(display, screen)),
               static_cast<unsigned int>(DisplayHeight(display, screen))},
              true}}};
}

} // namespace x11

Desktop currentDesktop()
{
    // A connection of our own for one round of questions; the desktop video
    // mode without one.
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        const sf::Vector2u size = sfml_layer::desktopSize();
        return {{{{0, 0, size.x, size.y}, true}}};
    }
    return x11::screenDesktop(display.get(), DefaultScreen(display.get()));
}

} // namespace platform
