// Dear ImGui's draw data onto an SFML render target, one textured triangle
// at a time through a single reused three-point shape.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <imgui.h>

namespace sf {
class RenderTarget;
class Texture;
} // namespace sf

namespace imgui_sfml {

/// Draws every triangle of `drawData` on `target` with `fontTexture`: each
/// triangle gets its three corners, the texture rectangle that bounds its
/// three texture coordinates, and the colour of its third vertex made opaque.
/// Clip rectangles, texture ids and callbacks are not used. Null draw data
/// draws nothing.
void renderDrawData(ImDrawData* drawData, sf::RenderTarget& target, const sf::Texture& fontTexture);

/// The texture rectangle, in texels, for the texture-coordinate bounds of one
/// triangle on a texture of `textureSize`. Every value is computed in single
/// precision and truncated toward zero; width and height come from the span
/// of the coordinates, not from the truncated edges.
sf::IntRect textureRectOf(float minU, float maxU, float minV, float maxV, sf::Vector2u textureSize);

/// Calls `visit(command, firstIndex)` for each command of `list` in order.
/// `firstIndex` is where the command's indices start in the list's IdxBuffer:
/// the commands consume the index array one after another, so it is the sum
/// of the ElemCount of the commands before.
template <typename Visitor>
void forEachCommand(const ImDrawList& list, Visitor&& visit)
{
    unsigned int cursor = 0;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        visit(command, cursor);
        cursor += command.ElemCount;
    }
}

} // namespace imgui_sfml
