// Centring a window on the desktop video mode.
#include "platform/window_placement.h"

#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Half the free space along one axis; none when the window is the larger.
int centredCoordinate(unsigned int desktopLength, unsigned int windowLength)
{
    // Widened and signed, so a window larger than the desktop cannot wrap.
    const std::int64_t free = std::int64_t{desktopLength} - std::int64_t{windowLength};
    return static_cast<int>(std::max<std::int64_t>(free / 2, 0));
}

} // namespace

sf::Vector2i centredPosition(sf::Vector2u desktopSize, sf::Vector2u windowSize)
{
    return {centredCoordinate(desktopSize.x, windowSize.x), centredCoordinate(desktopSize.y, windowSize.y)};
}

void centreOnDesktop(sf::Window& window)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    window.setPosition(centredPosition({desktop.width, desktop.height}, window.getSize()));
}

} // namespace platform
