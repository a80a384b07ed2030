// The monitors of the desktop, the primary one, and the area the program's
// windows open centred on: the part of the primary monitor that every
// monitor overlapping it shows too (all of it when none overlaps).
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

/// The primary monitor, chosen from `monitors`: the one marked primary (the
/// first so marked); with none marked, the one that holds the desktop's
/// origin; with none there, the first. Monitors without an area are passed
/// over. Nothing when no monitor is left.
std::optional<DesktopRect> choosePrimaryMonitor(std::span<const Monitor> monitors);

/// The area the program's windows are centred on, chosen from `monitors`:
/// the primary monitor (as choosePrimaryMonitor picks it) narrowed to the
/// part that every monitor overlapping it shows as well, so that a window
/// centred there is whole on each of them. A mirror of the primary (a
/// laptop cloned to a smaller projector, at the same place) leaves the
/// area both show; a mirror at least as large leaves the primary whole;
/// monitors that only touch the primary at an edge do not overlap it. When
/// the monitors that overlap the primary share no part among themselves,
/// the primary whole. Nothing when there is no primary monitor.
std::optional<DesktopRect> choosePlacementArea(std::span<const Monitor> monitors);

/// The primary monitor's rectangle, whole, asked of the system on each call
/// (the first-run settings take its shape). On X11 from RandR's monitors,
/// else Xinerama's screens, else the whole screen; on Windows from the
/// system's monitor list. With nothing to ask, the desktop video mode at
/// the origin.
DesktopRect primaryMonitor();

/// The area the program's windows are centred on (choosePlacementArea),
/// from the same monitors as primaryMonitor() and asked likewise on each
/// call. With nothing to ask, the desktop video mode at the origin.
DesktopRect placementArea();

/// The placement area for `window`, which has just opened. Where the
/// window's creation has already asked the system (X11 with SFML 2.5, whose
/// windows the window creation hook starts on the placement area's centre),
/// that answer, handed out once; otherwise placementArea(). So the monitors
/// are asked once per window that opens.
DesktopRect placementAreaForNewWindow(const sf::Window& window);

} // namespace platform
