// SFML 3's spellings: sizes and pixels as vectors, a rectangle's position
// and size, the window's native handle, a sprite's texture as a reference;
// a window shown again is put back where it rested.
#include "sfml_layer/graphics.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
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

sf::Image filledImage(sf::Vector2u size, sf::Color colour) { return sf::Image(size, colour); }

sf::Color pixelAt(const sf::Image& image, sf::Vector2u where) { return image.getPixel(where); }

void setPixelAt(sf::Image& image, sf::Vector2u where, sf::Color colour) { image.setPixel(where, colour); }

bool resizeTarget(sf::RenderTexture& target, sf::Vector2u size) { return target.resize(size); }

sf::WindowHandle nativeHandle(const sf::Window& window) { return window.getNativeHandle(); }

void restoreRestingPlace(sf::Window& window, sf::Vector2i restingPlace) { window.setPosition(restingPlace); }

const sf::Texture* textureOf(const sf::Sprite& sprite) { return &sprite.getTexture(); }

} // namespace sfml_layer
