// Dear ImGui's draw data onto an SFML render target, one triangle at a time.
#include "imgui_sfml/draw_renderer.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdint>

namespace imgui_sfml {

namespace {

/// The bounding box of a triangle's texture coordinates.
struct UvBounds {
    float minU;
    float maxU;
    float minV;
    float maxV;

    /// The box of the single point `uv`.
    explicit UvBounds(ImVec2 uv) : minU(uv.x), maxU(uv.x), minV(uv.y), maxV(uv.y) {}

    /// Widens the box to take in `uv`.
    void include(ImVec2 uv)
    {
        if (minU > uv.x)
            minU = uv.x;
        else if (uv.x > maxU)
            maxU = uv.x;
        if (minV > uv.y)
            minV = uv.y;
        else if (uv.y > maxV)
            maxV = uv.y;
    }
};

/// The fill colour of a triangle: its third vertex's red, green and blue,
/// always opaque.
sf::Color fillColourOf(ImU32 colour)
{
    return sf::Color(static_cast<std::uint8_t>(colour >> IM_COL32_R_SHIFT),
                     static_cast<std::uint8_t>(colour >> IM_COL32_G_SHIFT),
                     static_cast<std::uint8_t>(colour >> IM_COL32_B_SHIFT), 255);
}

/// What every triangle of one call is drawn with.
struct TrianglePainter {
    sf::RenderTarget& target;
    sf::ConvexShape& shape;
    sf::Vector2u textureSize;

    /// Draws the triangle whose three indices start at `indices`.
    void draw(const ImDrawVert* vertices, const ImDrawIdx* indices) const
    {
        const ImDrawVert& a = vertices[indices[0]];
        const ImDrawVert& b = vertices[indices[1]];
        const ImDrawVert& c = vertices[indices[2]];

        // Corners as they come: one library unit is one pixel.
        shape.setPoint(0, sf::Vector2f(a.pos.x, a.pos.y));
        shape.setPoint(1, sf::Vector2f(b.pos.x, b.pos.y));
        shape.setPoint(2, sf::Vector2f(c.pos.x, c.pos.y));

        // The texels under the box of the three texture coordinates.
        UvBounds bounds(a.uv);
        bounds.include(b.uv);
        bounds.include(c.uv);

        shape.setFillColor(fillColourOf(c.col));
        shape.setTextureRect(textureRectOf(bounds.minU, bounds.maxU, bounds.minV, bounds.maxV, textureSize));
        target.draw(shape, sf::RenderStates::Default);
    }

    /// Draws the triangles of one list, command by command.
    void draw(const ImDrawList& list) const
    {
        forEachCommand(list, [&](const ImDrawCmd& command, unsigned int firstIndex) {
            const ImDrawIdx* indices = list.IdxBuffer.Data + firstIndex;
            for (unsigned int i = 0; i + 3 <= command.ElemCount; i += 3)
                draw(list.VtxBuffer.Data, indices + i);
        });
    }
};

} // namespace

sf::IntRect textureRectOf(float minU, float maxU, float minV, float maxV, sf::Vector2u textureSize)
{
    const float width = static_cast<float>(textureSize.x);
    const float height = static_cast<float>(textureSize.y);
    return sf::IntRect({static_cast<int>(width * minU), static_cast<int>(height * minV)},
                       {static_cast<int>((maxU - minU) * width), static_cast<int>(height * (maxV - minV))});
}

void renderDrawData(ImDrawData* drawData, sf::RenderTarget& target, const sf::Texture& fontTexture)
{
    if (drawData == nullptr)
        return;

    // One shape for the whole call, bound to the font texture without
    // resetting its rectangle, which every triangle sets. The texture does
    // not change during the call, so its size is read once.
    sf::ConvexShape shape(3);
    shape.setTexture(&fontTexture);
    const TrianglePainter painter{target, shape, fontTexture.getSize()};

    for (int n = 0; n < drawData->CmdListsCount; ++n)
        painter.draw(*drawData->CmdLists[n]);
}

} // namespace imgui_sfml
