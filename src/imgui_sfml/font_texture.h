// Dear ImGui's font atlas as an SFML texture, and the end of one use of the
// library: the atlas is built when a settings dialog opens and emptied, with
// the library shut down, when it closes.
#pragma once

#include <SFML/Graphics/Texture.hpp>

/// Adds the library's built-in default font to the atlas of the current
/// context, builds the atlas and replaces `fontTexture` with a copy of its
/// RGBA pixels. Call it once per opening, before the first ImGui::NewFrame,
/// on an empty atlas. A failed build or upload is not reported.
void createFontTexture(sf::Texture& fontTexture);

/// Empties the font atlas and shuts the library down without giving up the
/// context: the window-layout file is written if a frame began since the last
/// start, windows and settings are freed, and the library is ready to start
/// again. The IO record and the style are kept.
void releaseImGui();
