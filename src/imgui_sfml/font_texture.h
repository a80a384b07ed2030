// Dear ImGui's font atlas as an SFML texture: built at the start of each use
// of the library (each settings dialog opening); releaseImGui empties it.
#pragma once

namespace sf {
class Texture;
}

namespace imgui_sfml {

/// Adds the library's built-in default font to the atlas of the current
/// context, builds the atlas and replaces `fontTexture` with a copy of its
/// RGBA pixels. Call it once per use of the library, before the first
/// frame (newFrame), on an empty atlas (a new context's, or one that
/// releaseImGui emptied). A failed build or upload is not reported.
void createFontTexture(sf::Texture& fontTexture);

} // namespace imgui_sfml
