// The monitors of an X display: RandR's monitor list (RandR 1.5), else
// Xinerama's screens, else the screen itself; the primary one, and the area
// a window that has just opened is centred on.
#include "platform/monitors.h"
#include "platform/x11/new_window_monitor.h"
#include "platform/x11/screen_monitors.h"

#include "sfml_layer/graphics.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <memory>
#include <optional>
#include <span>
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

// A choice from a monitor list: choosePrimaryMonitor or choosePlacementArea.
using Choice = std::optional<DesktopRect> (*)(std::span<const Monitor>);

// What `choose` picks from RandR's monitors, else from Xinerama's screens,
// else the whole screen.
DesktopRect chooseOnScreen(Display* display, int screen, Choice choose)
{
    if (const auto chosen = choose(randrMonitors(display, RootWindow(display, screen))))
        return *chosen;
    if (const auto chosen = choose(xineramaScreens(display)))
        return *chosen;
    return {0, 0, static_cast<unsigned int>(DisplayWidth(display, screen)),
            static_cast<unsigned int>(DisplayHeight(display, screen))};
}

// What `choose` picks from the default screen's monitors, on a connection of
// our own for one round of questions; the desktop video mode without one.
DesktopRect chooseOnDefaultScreen(Choice choose)
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        const sf::Vector2u desktop = sfml_layer::desktopSize();
        return {0, 0, desktop.x, desktop.y};
    }
    return chooseOnScreen(display.get(), DefaultScreen(display.get()), choose);
}

} // namespace

namespace x11 {

DesktopRect placementAreaOf(Display* display, int screen)
{
    return chooseOnScreen(display, screen, choosePlacementArea);
}

int screenWithRoot(Display* display, Window window)
{
    for (int screen = 0; screen < ScreenCount(display); ++screen)
        if (RootWindow(display, screen) == window)
            return screen;
    return -1;
}

} // namespace x11

DesktopRect primaryMonitor() { return chooseOnDefaultScreen(choosePrimaryMonitor); }

DesktopRect placementArea() { return chooseOnDefaultScreen(choosePlacementArea); }

DesktopRect placementAreaForNewWindow(const sf::Window& window)
{
    // The answer the window's creation took, when it asked; else a question.
    if (const auto taken = x11::takeNewWindowMonitor(sfml_layer::nativeHandle(window)))
        return *taken;
    return placementArea();
}

} // namespace platform
