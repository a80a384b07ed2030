// Initial placement of a newly opened window: centred on the desktop.
//
// The window library's own first placement is not trusted (SFML 2.5.1 on X11
// centres vertically with the screen's width), so each window of the program
// is placed right after it opens.
#pragma once

#include <SFML/System/Vector2.hpp>

namespace sf {
class Window;
}

namespace platform {

/// The top-left corner that centres a window of `windowSize` on a desktop of
/// `desktopSize`, never above or left of the desktop's origin.
sf::Vector2i centredPosition(sf::Vector2u desktopSize, sf::Vector2u windowSize);

/// Moves `window` to the centre of the desktop video mode.
void centreOnDesktop(sf::Window& window);

} // namespace platform
