// The monitors of an X display: RandR's monitor list (RandR 1.5), else
// Xinerama's screens, else the screen itself.
//
// Also the first place of every top-level window that this process creates.
// SFML 2.5.1 opens a new window at y = (screen width - window height) / 2,
// which on a screen more than twice as wide as high (3440 x 1440, two 1080p
// monitors as one screen) lies wholly below the screen; it then waits, inside
// the window's construction, for the window to become visible, and without a
// window manager to move it that wait never ends. So the program defines
// XCreateWindow itself: SFML's calls reach this definition, which puts the
// window on the centre of the primary monitor and passes the call on to
// Xlib's own. The placement after the construction then only has the window
// manager's frame left to allow for.
#include "platform/monitors.h"
#include "platform/window_placement.h"

#include "sfml_layer/graphics.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <dlfcn.h>

#include <memory>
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
    int eventBase = 0;
    int errorBase = 0;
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

// The primary monitor of one screen of `display`.
DesktopRect primaryMonitorOf(Display* display, int screen)
{
    if (const auto chosen = choosePrimaryMonitor(randrMonitors(display, RootWindow(display, screen))))
        return *chosen;
    if (const auto chosen = choosePrimaryMonitor(xineramaScreens(display)))
        return *chosen;
    return {0, 0, static_cast<unsigned int>(DisplayWidth(display, screen)),
            static_cast<unsigned int>(DisplayHeight(display, screen))};
}

// The screen whose root window is `parent`, or -1 for any other window.
int screenWithRoot(Display* display, Window parent)
{
    for (int screen = 0; screen < ScreenCount(display); ++screen)
        if (RootWindow(display, screen) == parent)
            return screen;
    return -1;
}

} // namespace

DesktopRect primaryMonitor()
{
    // A connection of our own, for one round of questions.
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        const sf::Vector2u desktop = sfml_layer::desktopSize();
        return {0, 0, desktop.x, desktop.y};
    }
    return primaryMonitorOf(display.get(), DefaultScreen(display.get()));
}

} // namespace platform

// Xlib's XCreateWindow, as this process sees it: a top-level window (a child
// of a root window) starts on the centre of the primary monitor, its border
// included; every other window as asked. Exported from the executable
// (CMakeLists.txt), so that the window library's calls come here.
Window XCreateWindow(Display* display, Window parent, int x, int y, unsigned int width, unsigned int height,
                     unsigned int borderWidth, int depth, unsigned int windowClass, Visual* visual,
                     unsigned long valueMask, XSetWindowAttributes* attributes)
{
    using Create = Window (*)(Display*, Window, int, int, unsigned int, unsigned int, unsigned int, int,
                              unsigned int, Visual*, unsigned long, XSetWindowAttributes*);
    static const auto xlibCreate = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "XCreateWindow"));

    if (const int screen = platform::screenWithRoot(display, parent); screen >= 0) {
        const sf::Vector2i place = platform::centredPosition(
            platform::primaryMonitorOf(display, screen), {width + 2 * borderWidth, height + 2 * borderWidth});
        x = place.x;
        y = place.y;
    }
    return xlibCreate(display, parent, x, y, width, height, borderWidth, depth, windowClass, visual,
                      valueMask, attributes);
}
