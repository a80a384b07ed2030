// Dear ImGui's font atlas as an SFML texture.
#include "imgui_sfml/font_texture.h"

#include "sfml_layer/graphics.h"

#include <SFML/Graphics/Texture.hpp>
#include <imgui.h>

namespace imgui_sfml {

void createFontTexture(sf::Texture& fontTexture)
{
    // Build the atlas with the default font (13 px, glyphs U+0020 to U+00FF).
    // A font already there means the last use did not end with releaseImGui.
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    IM_ASSERT(atlas.Fonts.empty()
              && "createFontTexture: the atlas already holds a font; end the last use with releaseImGui");
    atlas.AddFontDefault();
    atlas.Build();

    // The atlas's RGBA buffer: per pixel the bytes red, green, blue and
    // alpha (the 32-bit colour word of the library, red in its low bits, on
    // a little-endian machine), row by row: SFML's own pixel layout, so the
    // image is made from it in one go.
    unsigned char* bytes = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&bytes, &width, &height);
    const sf::Image image =
        sfml_layer::imageFromPixels({static_cast<unsigned>(width), static_cast<unsigned>(height)}, bytes);

    // Upload the whole image; a failure leaves the texture as it was, which
    // is not reported.
    static_cast<void>(fontTexture.loadFromImage(image));
}

} // namespace imgui_sfml
