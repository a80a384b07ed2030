// SFML 3's spellings: sizes and pixels as vectors, a rectangle's position
// and size, the window's native handle; a window shown again is put back
// where it rested.
#include "sfml_layer/graphics.h"

#include <SFML/Window/Window.hpp>

namespace sfml_layer {

sf::VideoMode videoMode(sf::Vector2u size, unsigned int bitsPerPixel)
{
    return sf::VideoMode(size, bitsPerPixel);
}

sf::Vector2u desktopSize() { return sf::VideoMode::getDesktopMode().size; }

sf::Vector2i cornerOf(const sf::IntRect& rect) { return rect.position; }

sf::Vector2i sizeOf(const sf::IntRect& rect) { return rect.size; }

sf::Vector2f cornerOf(const sf::FloatRect& rect) { return rect.position; }

sf::Vector2f sizeOf(const sf::FloatRect& rect) { return rect.size; }

sf::Image imageFromPixels(sf::Vector2u size, const std::uint8_t* rgba) { return sf::Image(size, rgba); }

sf::WindowHandle nativeHandle(const sf::Window& window) { return window.getNativeHandle(); }

void restoreRestingPlace(sf::Window& window, sf::Vector2i restingPlace) { window.setPosition(restingPlace); }

} // namespace sfml_layer
