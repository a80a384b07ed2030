// Centring a window on the desktop video mode, by its drawing area or by its
// outer rectangle.
#include "platform/window_placement.h"

#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Half the free space along one axis; none when the window is the larger.
int centredCoordinate(std::int64_t desktopLength, std::int64_t windowLength)
{
    // Widened and signed, so a window larger than the desktop cannot wrap.
    const std::int64_t free = desktopLength - windowLength;
    return static_cast<int>(std::max<std::int64_t>(free / 2, 0));
}

// The desktop video mode's size.
sf::Vector2u desktopSize()
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    return {desktop.width, desktop.height};
}

} // namespace

sf::Vector2i centredPosition(sf::Vector2u desktopSize, sf::Vector2u windowSize)
{
    return {centredCoordinate(desktopSize.x, windowSize.x), centredCoordinate(desktopSize.y, windowSize.y)};
}

sf::Vector2i centredFramePosition(sf::Vector2u desktopSize, sf::Vector2u drawingSize, FrameExtents frame)
{
    // The outer size, in 64 bits: a frame never makes it wrap.
    const std::int64_t outerWidth = std::int64_t{drawingSize.x} + frame.left + frame.right;
    const std::int64_t outerHeight = std::int64_t{drawingSize.y} + frame.top + frame.bottom;
    return {centredCoordinate(desktopSize.x, outerWidth), centredCoordinate(desktopSize.y, outerHeight)};
}

void centreOnDesktop(sf::Window& window)
{
    window.setPosition(centredPosition(desktopSize(), window.getSize()));
}

void centreFramedOnDesktop(sf::Window& window)
{
    // The frame first (it may take the window manager a moment), then one move.
    const FrameExtents frame = windowFrame(window);
    window.setPosition(centredFramePosition(desktopSize(), window.getSize(), frame));
}

} // namespace platform
