// Where a window of the program opens, and why there: the rule and every
// input it takes.
//
// The rule (chooseWindowPosition) is one function of plain values, the same
// on every system: what the system reports of the desktop (Desktop: its
// monitors), the window's drawing size and the frame the system draws around
// it. The system code in window_placement/ only reports those inputs
// (window_placement/x11/, window_placement/windows/) and moves the window
// where the rule says:
//   - placeNewWindow and placeNewFramedWindow, right after a window opens
//     (the launcher and the settings dialog);
//   - with SFML 2.5 on X11, the window creation hook
//     (window_placement/x11/window_creation_hook.cpp), which starts SFML's
//     new windows where the rule says, since SFML 2.5 would start them below
//     a wide screen and wait there;
//   - a window hidden and shown again keeps the place it rested at, which
//     SFML 3 on X11 leaves to the window manager: the launcher around the
//     settings dialog is put back by sfml_layer::restoreRestingPlace
//     (launcher/settings_action.cpp).
// The window library's own first placement is not trusted: SFML 2.5.1 on X11
// centres vertically with the screen's width, and no release knows of
// monitors.
#pragma once

#include <SFML/System/Vector2.hpp>

#include <chrono>
#include <optional>
#include <span>
#include <vector>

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

/// What the system reports of the desktop for the rule to decide on. A new
/// input of the rule (the pointer's place, say) is a new field here, filled
/// in by each system's report.
struct Desktop {
    std::vector<Monitor> monitors; ///< every monitor, in the system's order
};

/// How far a window's frame, as the player sees it, reaches out from its
/// drawing area on each side, in pixels, and where the window's position lies
/// against it. All zero: no frame.
struct FrameExtents {
    int left = 0;          ///< border left of the drawing area
    int right = 0;         ///< border right of it
    int top = 0;           ///< title bar and border above it
    int bottom = 0;        ///< border below it
    int invisibleLeft = 0; ///< how far the position's corner lies left of the visible frame (Windows 10, 11)
    int invisibleTop = 0;  ///< how far it lies above it
    bool operator==(const FrameExtents&) const = default;
};

// --- The rule -------------------------------------------------------------

/// The primary monitor, chosen from `monitors`: the one marked primary (the
/// first so marked); with none marked, the one that holds the desktop's
/// origin; with none there, the first. Monitors without an area are passed
/// over. Nothing when no monitor is left.
std::optional<DesktopRect> choosePrimaryMonitor(std::span<const Monitor> monitors);

/// The part of the primary monitor that every monitor overlapping it shows
/// as well: for a mirror of the primary (a laptop cloned to a smaller
/// projector, at the same place) the area both show; for a mirror at least
/// as large, the primary whole; for a monitor overlapping in part, the strip
/// they share. Monitors that only touch the primary at an edge do not
/// overlap it. When the monitors that overlap the primary share no part
/// among themselves, the primary whole. Nothing when there is no primary.
std::optional<DesktopRect> chooseSharedArea(std::span<const Monitor> monitors);

/// Where a window opens: the position (the corner that
/// sf::Window::setPosition moves) of a window whose drawing area is
/// `drawingSize` and whose frame is `frame`, on `desktop`.
///
/// The window is seen by its visible outer frame (drawing area and frame as
/// one). One that fits on the primary monitor opens wholly on it: centred on
/// the shared area (chooseSharedArea) when that can hold it, so that it is
/// whole on every monitor overlapping the primary; otherwise centred on the
/// primary. One larger than the primary is centred where it fits and has its
/// top-left corner on the primary's where it does not. Without any monitor,
/// at the desktop's origin.
sf::Vector2i chooseWindowPosition(const Desktop& desktop, sf::Vector2u drawingSize, FrameExtents frame = {});

// --- Its inputs, as the system reports them ------------------------------

/// The desktop as the system reports it now, asked on each call. Its
/// monitors: on X11 from RandR's monitors, else Xinerama's screens, else the
/// whole screen, on a connection of its own; on Windows from the system's
/// monitor list, else the primary screen's size. With nothing to ask, one
/// primary monitor of the desktop video mode's size at the origin.
Desktop currentDesktop();

/// The longest windowFrame waits for a window manager to report a frame.
inline constexpr std::chrono::milliseconds frameWaitLimit{500};

/// The frame around the open `window`'s drawing area.
///
/// On Windows the visible frame against the drawing area, as the desktop
/// window manager reports it. On X11 the frame is the window manager's to
/// draw and report (_NET_FRAME_EXTENTS). Without a window manager (none
/// announced on the root window, or the announced one gone), or with one
/// that does not report frames, there is no frame and nothing is waited for.
/// A manager that has not reported this window's frame yet is asked for it
/// and waited for, at most frameWaitLimit; no report in that time counts as
/// no frame.
FrameExtents windowFrame(const sf::Window& window);

// --- Placing the program's windows ---------------------------------------

/// Moves a frameless `window`, which has just opened, where the rule puts it.
void placeNewWindow(sf::Window& window);

/// Moves `window`, which has just opened with a frame of the system's (a
/// title bar), where the rule puts it by its visible frame, as windowFrame
/// reports it (which may wait briefly for the window manager).
void placeNewFramedWindow(sf::Window& window);

/// The primary monitor's rectangle, whole, from currentDesktop() (the
/// first-run settings take its shape).
DesktopRect primaryMonitor();

} // namespace platform
