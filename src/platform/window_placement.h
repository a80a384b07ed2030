// Initial placement of a newly opened window: centred on the desktop.
//
// The window library's own first placement is not trusted (SFML 2.5.1 on X11
// centres vertically with the screen's width), so each window of the program
// is placed right after it opens. A window that the system draws a frame
// around (a title bar, borders) is centred by its outer rectangle, the frame
// included: that is the window the player sees. A window's position, as the
// window library sets it, is the top-left corner of that outer rectangle on
// every system the launcher runs on.
#pragma once

#include "platform/window_frame.h"

#include <SFML/System/Vector2.hpp>

namespace sf {
class Window;
}

namespace platform {

/// The top-left corner that centres a window of `windowSize` on a desktop of
/// `desktopSize`, never above or left of the desktop's origin.
sf::Vector2i centredPosition(sf::Vector2u desktopSize, sf::Vector2u windowSize);

/// The top-left corner of the outer rectangle that centres a window whose
/// drawing area is `drawingSize` and whose frame is `frame`: the drawing area
/// and the frame around it are centred as one, never above or left of the
/// desktop's origin.
sf::Vector2i centredFramePosition(sf::Vector2u desktopSize, sf::Vector2u drawingSize, FrameExtents frame);

/// Moves a frameless `window` to the centre of the desktop video mode.
void centreOnDesktop(sf::Window& window);

/// Moves `window`, which has a frame of the system's (a title bar), so that
/// its outer rectangle is centred on the desktop video mode. The frame is the
/// one windowFrame reports, which may wait briefly for the window manager;
/// when there is none (no window manager) this places the window as
/// centreOnDesktop does.
void centreFramedOnDesktop(sf::Window& window);

} // namespace platform
