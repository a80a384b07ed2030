// SFML images, off-screen targets and sprites as the tests read and make
// them, in one form for both SFML generations: images filled with a colour,
// pixels read and set, an off-screen target of a size, the texture a sprite
// shows. The program itself needs none of these (its own are in
// sfml_layer/graphics.h); each generation's spelling is in sfml2/ or sfml3/
// beside this file, which CMake chooses as it does the layer's.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderTexture;
class Sprite;
class Texture;
} // namespace sf

namespace testsupport {

/// An image of `size` filled with `colour`.
sf::Image filledImage(sf::Vector2u size, sf::Color colour);

/// The colour of the pixel at `where`, which must lie inside `image`.
sf::Color pixelAt(const sf::Image& image, sf::Vector2u where);

/// Sets the pixel at `where`, which must lie inside `image`, to `colour`.
void setPixelAt(sf::Image& image, sf::Vector2u where, sf::Color colour);

/// Makes `target` a `size` off-screen target; false when SFML could not.
[[nodiscard]] bool resizeTarget(sf::RenderTexture& target, sf::Vector2u size);

/// The texture `sprite` shows. A sprite always has one on SFML 3; on SFML 2
/// one made without a texture has none (null).
const sf::Texture* textureOf(const sf::Sprite& sprite);

} // namespace testsupport
