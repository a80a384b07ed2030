// Dear ImGui's font atlas as an SFML texture.
#include "imgui_sfml/font_texture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <imgui.h>

namespace imgui_sfml {

namespace {

/// The colour of one atlas pixel word: red in bits 0-7, green 8-15, blue
/// 16-23, alpha 24-31.
sf::Color colourOfPixel(ImU32 pixel)
{
    return sf::Color(
        static_cast<sf::Uint8>(pixel >> IM_COL32_R_SHIFT), static_cast<sf::Uint8>(pixel >> IM_COL32_G_SHIFT),
        static_cast<sf::Uint8>(pixel >> IM_COL32_B_SHIFT), static_cast<sf::Uint8>(pixel >> IM_COL32_A_SHIFT));
}

} // namespace

void createFontTexture(sf::Texture& fontTexture)
{
    // Build the atlas with the default font (13 px, glyphs U+0020 to U+00FF).
    // A font already there means the last use did not end with releaseImGui.
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    IM_ASSERT(atlas.Fonts.empty()
              && "createFontTexture: the atlas already holds a font; end the last use with releaseImGui");
    atlas.AddFontDefault();
    atlas.Build();

    // The atlas's RGBA buffer: one 32-bit word per pixel, row by row.
    unsigned char* bytes = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&bytes, &width, &height);
    const ImU32* pixels = reinterpret_cast<const ImU32*>(bytes);

    // Copy it pixel by pixel into an image of the same size.
    sf::Image image;
    image.create(static_cast<unsigned>(width), static_cast<unsigned>(height), sf::Color(0, 0, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                           colourOfPixel(pixels[y * width + x]));

    // Upload the whole image; a failure leaves the texture empty.
    fontTexture.loadFromImage(image);
}

} // namespace imgui_sfml
