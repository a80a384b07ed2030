// Decodes the glyph quads of a draw list back into text.
#include "drawn_text.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

// A run holds at most this many spaces in a row; the dialog's texts have
// single spaces, and a wider gap parts two texts drawn on one line (a
// list's item and its label).
constexpr int mostSpacesInARun = 2;

// Two pen positions this close are one.
constexpr float samePlace = 0.05f;

// One glyph found in a draw list: its character, and where the text's pen
// stood when the library drew it.
struct PlacedGlyph {
    unsigned int codepoint;
    ImVec2 pen;    // the quad's corner less the glyph's offset in its cell
    float advance; // how far the pen moved on
};

// The glyph of `font` whose texture corners are exactly `uvMin` and `uvMax`.
const ImFontGlyph* glyphAt(const DrawnFont& font, ImVec2 uvMin, ImVec2 uvMax)
{
    for (const ImFontGlyph& glyph : font.glyphs)
        if (glyph.Visible && glyph.U0 == uvMin.x && glyph.V0 == uvMin.y && glyph.U1 == uvMax.x
            && glyph.V1 == uvMax.y)
            return &glyph;
    return nullptr;
}

// How far a space moves the pen; 0 when the font has none.
float spaceAdvance(const DrawnFont& font)
{
    for (const ImFontGlyph& glyph : font.glyphs)
        if (glyph.Codepoint == ' ')
            return glyph.AdvanceX;
    return 0.0f;
}

// True when `point` lies in the rectangle from `min` to `max`, edges included.
bool inside(ImVec2 point, ImVec2 min, ImVec2 max)
{
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
}

// The glyph that the two triangles from `index` on draw, if they are one:
// the library writes a glyph as four corners (top-left, top-right,
// bottom-right, bottom-left) and the triangles 0-1-2 and 0-2-3.
const ImFontGlyph* glyphQuad(const ImDrawList& list, const ImDrawCmd& command, unsigned int index,
                             const DrawnFont& font, const ImDrawVert*& corners)
{
    const ImDrawIdx* at = list.IdxBuffer.Data + index;
    if (at[1] != at[0] + 1 || at[2] != at[0] + 2 || at[3] != at[0] || at[4] != at[0] + 2
        || at[5] != at[0] + 3)
        return nullptr;
    const unsigned int first = command.VtxOffset + at[0];
    if (first + 4 > static_cast<unsigned int>(list.VtxBuffer.Size))
        return nullptr;
    corners = list.VtxBuffer.Data + first;
    if (corners[1].pos.y != corners[0].pos.y || corners[2].pos.x != corners[1].pos.x
        || corners[3].pos.x != corners[0].pos.x || corners[3].pos.y != corners[2].pos.y)
        return nullptr;
    return glyphAt(font, corners[0].uv, corners[2].uv);
}

// Every glyph that `list` draws wholly inside the area and its clip
// rectangle.
std::vector<PlacedGlyph> glyphsDrawn(const ImDrawList& list, ImVec2 areaMin, ImVec2 areaMax,
                                     const DrawnFont& font)
{
    std::vector<PlacedGlyph> found;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        const ImVec2 clipMin{command.ClipRect.x, command.ClipRect.y};
        const ImVec2 clipMax{command.ClipRect.z, command.ClipRect.w};
        const unsigned int end = command.IdxOffset + command.ElemCount;
        // Triangle by triangle: a glyph's two start at any triangle.
        unsigned int index = command.IdxOffset;
        while (index + 6 <= end) {
            const ImDrawVert* corners = nullptr;
            const ImFontGlyph* glyph = glyphQuad(list, command, index, font, corners);
            if (glyph == nullptr) {
                index += 3;
                continue;
            }
            index += 6;
            const ImVec2 min = corners[0].pos;
            const ImVec2 max = corners[2].pos;
            if (!inside(min, areaMin, areaMax) || !inside(max, areaMin, areaMax)
                || !inside(ImVec2((min.x + max.x) / 2, (min.y + max.y) / 2), clipMin, clipMax))
                continue;
            // The glyph may be drawn scaled; its offsets in the cell scale with it.
            const float scale = glyph->X1 > glyph->X0 ? (max.x - min.x) / (glyph->X1 - glyph->X0) : 1.0f;
            found.push_back({glyph->Codepoint, ImVec2(min.x - glyph->X0 * scale, min.y - glyph->Y0 * scale),
                             glyph->AdvanceX * scale});
        }
    }
    return found;
}

// The UTF-8 bytes of `codepoint` (the library's own encoder is spelled
// differently by each release).
std::string utf8(unsigned int codepoint)
{
    std::string bytes;
    const auto tail = [codepoint](int shift) {
        return static_cast<char>(0x80 | ((codepoint >> shift) & 0x3F));
    };
    if (codepoint < 0x80) {
        bytes += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codepoint >> 6));
        bytes += tail(0);
    } else if (codepoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | (codepoint >> 12));
        bytes += tail(6);
        bytes += tail(0);
    } else {
        bytes += static_cast<char>(0xF0 | (codepoint >> 18));
        bytes += tail(12);
        bytes += tail(6);
        bytes += tail(0);
    }
    return bytes;
}

} // namespace

std::vector<DrawnText> textsDrawn(const ImDrawList& list, ImVec2 areaMin, ImVec2 areaMax,
                                  const DrawnFont& font)
{
    // Line by line, left to right.
    std::vector<PlacedGlyph> glyphs = glyphsDrawn(list, areaMin, areaMax, font);
    std::sort(glyphs.begin(), glyphs.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) {
        return std::abs(a.pen.y - b.pen.y) > samePlace ? a.pen.y < b.pen.y : a.pen.x < b.pen.x;
    });

    // A glyph joins the run before it when it stands on its line where the
    // pen went on to, past no more than a few spaces.
    const float space = spaceAdvance(font);
    std::vector<DrawnText> runs;
    float penAfter = 0.0f;
    for (const PlacedGlyph& glyph : glyphs) {
        const float gap = glyph.pen.x - penAfter;
        const float spaces = space > 0.0f ? std::round(gap / space) : 0.0f;
        const bool joins = !runs.empty() && std::abs(runs.back().min.y - glyph.pen.y) <= samePlace
                           && gap > -samePlace && std::abs(gap - spaces * space) <= samePlace
                           && spaces <= static_cast<float>(mostSpacesInARun);
        if (joins)
            runs.back().text.append(static_cast<std::size_t>(spaces), ' ');
        else
            runs.push_back({"", glyph.pen, glyph.pen});
        runs.back().text += utf8(glyph.codepoint);
        penAfter = glyph.pen.x + glyph.advance;
        runs.back().max = ImVec2(penAfter, glyph.pen.y + font.lineHeight);
    }
    return runs;
}

} // namespace testsupport
