// The monitors of the desktop, and the one the program's windows open on: the
// primary monitor, by its place on the desktop as well as its size.
#pragma once

#include <optional>
#include <span>

namespace sf {
class Window;
}

namespace platform {

/// A rectangle of the desktop, in pixels: its top-left corner (which may lie
/// left of or above the desktop's origin on Windows) and its size.
struct DesktopRect {
    int x = 0;               ///< left edge
    int y = 0;               ///< top edge
    unsigned int width = 0;  ///< width
    unsigned int height = 0; ///< height
    bool operator==(const DesktopRect&) const = default;
};

/// One monitor as the system lists it.
struct Monitor {
    DesktopRect area;     ///< where it lies on the desktop
    bool primary = false; ///< the system marks it as the primary monitor
};

/// The monitor the program's windows open on, chosen from `monitors`: the one
/// marked primary (the first so marked); with none marked, the one that holds
/// the desktop's origin; with none there, the first. Monitors without an area
/// are passed over. Nothing when no monitor is left.
std::optional<DesktopRect> choosePrimaryMonitor(std::span<const Monitor> monitors);

/// The primary monitor's rectangle, asked of the system on each call. On X11
/// from RandR's monitors, else Xinerama's first screen, else the whole
/// screen; on Windows from the system's monitor list. With nothing to ask, the
/// desktop video mode at the origin.
DesktopRect primaryMonitor();

/// The primary monitor for placing `window`, which has just opened. Where
/// the window's creation has already asked the system (X11 with SFML 2.5,
/// whose windows the window creation hook starts on the primary monitor),
/// that answer, handed out once; otherwise primaryMonitor(). So the
/// monitors are asked once per window that opens.
DesktopRect primaryMonitorForNewWindow(const sf::Window& window);

} // namespace platform
