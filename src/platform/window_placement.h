// Initial placement of a newly opened window: centred on the primary monitor.
//
// The window library's own first placement is not trusted (SFML 2.5.1 on X11
// centres vertically with the screen's width, and no release knows of
// monitors), so each window of the program is placed right after it opens.
// A window that the system draws a frame around (a title bar, borders) is
// centred by the frame the player sees, which is the window to them. The
// centre is the primary monitor's: with several monitors, the one the
// system marks primary, by its place on the desktop as well as its size.
// Where other monitors overlap it (mirror it, wholly or in part), the centre
// is that of the part all of them show, so the window is whole on each
// (the placement area, platform/monitors.h).
#pragma once

#include "platform/monitors.h"
#include "platform/window_frame.h"

#include <SFML/System/Vector2.hpp>

namespace sf {
class Window;
}

namespace platform {

/// The top-left corner that centres a window of `windowSize` on `monitor`
/// (a monitor, or the placement area), never above or left of its top-left
/// corner.
sf::Vector2i centredPosition(DesktopRect monitor, sf::Vector2u windowSize);

/// The position (the corner that sf::Window::setPosition moves) that centres
/// on `monitor` a window whose drawing area is `drawingSize` and whose frame
/// is `frame`: the drawing area and the visible frame around it are centred
/// as one, never above or left of the monitor's top-left corner.
sf::Vector2i centredFramePosition(DesktopRect monitor, sf::Vector2u drawingSize, FrameExtents frame);

/// Moves a frameless `window`, which has just opened, to the centre of the
/// placement area (as placementAreaForNewWindow gives it).
void centreOnPrimaryMonitor(sf::Window& window);

/// Moves `window`, which has just opened with a frame of the system's (a
/// title bar), so that its visible frame is centred on the placement area
/// (as placementAreaForNewWindow gives it). The frame is the one
/// windowFrame reports, which may wait briefly for the window manager; when
/// there is none (no window manager) this places the window as
/// centreOnPrimaryMonitor does.
void centreFramedOnPrimaryMonitor(sf::Window& window);

} // namespace platform
