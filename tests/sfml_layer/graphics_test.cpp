// The SFML layer's sizes, rectangles, images, off-screen targets and
// sprites, each read back through SFML itself.
#include "sfml_layer/graphics.h"
#include "sfml_graphics.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

TEST(SfmlLayerGraphics, RectanglesGiveTheirCornerAndSize)
{
    const sf::IntRect whole({-3, 7}, {40, 0});
    EXPECT_EQ(sf::Vector2i(-3, 7), sfml_layer::cornerOf(whole));
    EXPECT_EQ(sf::Vector2i(40, 0), sfml_layer::sizeOf(whole));
    const sf::FloatRect part({0.5f, -2.25f}, {10.0f, 3.5f});
    EXPECT_EQ(sf::Vector2f(0.5f, -2.25f), sfml_layer::cornerOf(part));
    EXPECT_EQ(sf::Vector2f(10.0f, 3.5f), sfml_layer::sizeOf(part));
    // The corner and size are the ones SFML's own test of a point uses.
    EXPECT_TRUE(part.contains(sfml_layer::cornerOf(part)));
    EXPECT_FALSE(part.contains(sfml_layer::cornerOf(part) + sfml_layer::sizeOf(part)));
}

TEST(SfmlLayerGraphics, AnImageFromPixelsHoldsThemRowByRow)
{
    // 3 x 2 pixels, each byte its own value.
    std::array<std::uint8_t, 3 * 2 * 4> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(10 * i + 1);
    const sf::Image image = sfml_layer::imageFromPixels({3, 2}, bytes.data());

    ASSERT_EQ(sf::Vector2u(3, 2), image.getSize());
    EXPECT_EQ(0, std::memcmp(bytes.data(), image.getPixelsPtr(), bytes.size()));
    // Pixel (x, y) is the bytes from 4 * (3y + x) on: red, green, blue, alpha.
    for (unsigned y = 0; y < 2; ++y)
        for (unsigned x = 0; x < 3; ++x) {
            const std::size_t at = 4 * (3 * y + x);
            EXPECT_EQ(sf::Color(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]),
                      testsupport::pixelAt(image, {x, y}))
                << "pixel " << x << ", " << y;
        }

    EXPECT_EQ(sf::Vector2u(0, 0), sfml_layer::imageFromPixels({0, 0}, bytes.data()).getSize());
}

TEST(SfmlLayerGraphics, AFilledImageTakesSinglePixelsAfterwards)
{
    const sf::Color fill(20, 30, 80, 200);
    sf::Image image = testsupport::filledImage({4, 3}, fill);
    testsupport::setPixelAt(image, {3, 1}, sf::Color::Red);

    ASSERT_EQ(sf::Vector2u(4, 3), image.getSize());
    for (unsigned y = 0; y < 3; ++y)
        for (unsigned x = 0; x < 4; ++x)
            EXPECT_EQ((x == 3 && y == 1) ? sf::Color::Red : fill, testsupport::pixelAt(image, {x, y}))
                << "pixel " << x << ", " << y;
}

TEST(SfmlLayerGraphics, AnOffScreenTargetGetsTheAskedSize)
{
    sf::RenderTexture target;
    ASSERT_TRUE(testsupport::resizeTarget(target, {48, 20}));
    EXPECT_EQ(sf::Vector2u(48, 20), target.getSize());
    target.clear(sf::Color::Blue);
    target.display();
    EXPECT_EQ(sf::Color::Blue, testsupport::pixelAt(target.getTexture().copyToImage(), {47, 19}));
}

TEST(SfmlLayerGraphics, ASpriteShowsTheTextureItWasGivenLast)
{
    sf::Texture first;
    sf::Texture second;
    ASSERT_TRUE(first.loadFromImage(testsupport::filledImage({8, 6}, sf::Color::Green)));
    sf::Sprite sprite(first);
    EXPECT_EQ(&first, testsupport::textureOf(sprite));
    // Made from its texture, a sprite takes the texture's whole size.
    EXPECT_EQ(sf::Vector2i(8, 6), sfml_layer::sizeOf(sprite.getTextureRect()));
    sprite.setTexture(second);
    EXPECT_EQ(&second, testsupport::textureOf(sprite));
}

} // namespace
