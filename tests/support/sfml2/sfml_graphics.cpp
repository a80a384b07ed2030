// SFML 2's spellings of the tests' image calls: sizes and pixels as two
// numbers, a sprite's texture as a pointer.
#include "sfml_graphics.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

namespace testsupport {

sf::Image filledImage(sf::Vector2u size, sf::Color colour)
{
    sf::Image image;
    image.create(size.x, size.y, colour);
    return image;
}

sf::Color pixelAt(const sf::Image& image, sf::Vector2u where) { return image.getPixel(where.x, where.y); }

void setPixelAt(sf::Image& image, sf::Vector2u where, sf::Color colour)
{
    image.setPixel(where.x, where.y, colour);
}

bool resizeTarget(sf::RenderTexture& target, sf::Vector2u size) { return target.create(size.x, size.y); }

const sf::Texture* textureOf(const sf::Sprite& sprite) { return sprite.getTexture(); }

} // namespace testsupport
