// Text read back from what the library drew: the glyph quads of a draw list
// matched against the font's glyphs and put together into runs of text, as
// a player reads them off the screen. The tests use it to learn which text
// a control or a row of an open list shows, without taking the texts from
// the program.
#pragma once

#include <imgui.h>

#include <span>
#include <string>
#include <vector>

namespace testsupport {

/// One run of text the library drew: characters on one line with at most
/// a few spaces between them (a wider gap starts another run).
struct DrawnText {
    std::string text; ///< the characters, spaces included
    ImVec2 min;       ///< the top-left corner of the run's first character cell
    ImVec2 max;       ///< the bottom-right corner of its last character cell
};

/// The font that text was drawn with, at the size it was drawn at.
struct DrawnFont {
    std::span<const ImFontGlyph> glyphs; ///< its glyphs, with their places in the font texture
    float lineHeight = 0.0f;             ///< the height of a line of its text
};

/// The runs of text that `list` draws wholly inside the area between
/// `areaMin` and `areaMax` and inside its commands' clip rectangles, top to
/// bottom, then left to right, drawn with `font`. Quads that are not glyphs
/// of that font (frames, arrows, ticks) are passed over.
std::vector<DrawnText> textsDrawn(const ImDrawList& list, ImVec2 areaMin, ImVec2 areaMax,
                                  const DrawnFont& font);

} // namespace testsupport
