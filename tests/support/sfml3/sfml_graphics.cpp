// SFML 3's spellings of the tests' image calls: sizes and pixels as
// vectors, a sprite's texture as a reference.
#include "sfml_graphics.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

namespace testsupport {

sf::Image filledImage(sf::Vector2u size, sf::Color colour) { return sf::Image(size, colour); }

sf::Color pixelAt(const sf::Image& image, sf::Vector2u where) { return image.getPixel(where); }

void setPixelAt(sf::Image& image, sf::Vector2u where, sf::Color colour) { image.setPixel(where, colour); }

bool resizeTarget(sf::RenderTexture& target, sf::Vector2u size) { return target.resize(size); }

const sf::Texture* textureOf(const sf::Sprite& sprite) { return &sprite.getTexture(); }

} // namespace testsupport
