// SFML 2's spellings: sizes and pixels as two numbers, a rectangle's
// left, top, width and height, the window's system handle; a window shown
// again keeps its place.
#include "sfml_layer/graphics.h"

#include <SFML/Window/Window.hpp>

namespace sfml_layer {

sf::VideoMode videoMode(sf::Vector2u size, unsigned int bitsPerPixel)
{
    return sf::VideoMode(size.x, size.y, bitsPerPixel);
}

sf::Vector2u desktopSize()
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    return {desktop.width, desktop.height};
}

sf::Vector2i cornerOf(const sf::IntRect& rect) { return {rect.left, rect.top}; }

sf::Vector2i sizeOf(const sf::IntRect& rect) { return {rect.width, rect.height}; }

sf::Vector2f cornerOf(const sf::FloatRect& rect) { return {rect.left, rect.top}; }

sf::Vector2f sizeOf(const sf::FloatRect& rect) { return {rect.width, rect.height}; }

sf::Image imageFromPixels(sf::Vector2u size, const std::uint8_t* rgba)
{
    sf::Image image;
    image.create(size.x, size.y, rgba);
    return image;
}

sf::WindowHandle nativeHandle(const sf::Window& window) { return window.getSystemHandle(); }

void restoreRestingPlace(sf::Window&, sf::Vector2i) {}

} // namespace sfml_layer
