// What the library shows, read from its own state, for tests and benchmarks
// that need to know where things are: the rectangle of the last item and of a
// window, the open drop-down list (the library's topmost popup) with its
// rectangle, rows, scroll and scrollbar, and the texts a window or the open
// list drew (read back from their draw lists, drawn_text.h). Plain library
// state only, so the bridge's tests use it as well as the dialog probe
// (headless_dialog.h).
#pragma once

#include "geometry.h"

#include <SFML/System/Vector2.hpp>
#include <imgui.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// A control's rectangle in the drawing area.
struct ControlRect {
    ImVec2 min;
    ImVec2 max;

    /// A point that hits the control: near its left end, where the frame of
    /// a list, the box of a checkbox and a button all are (the label of a
    /// list or a checkbox is on its right and does not react).
    sf::Vector2i pressPoint() const
    {
        return {static_cast<int>(min.x) + 10, static_cast<int>((min.y + max.y) / 2)};
    }

    /// The whole pixels the control covers, from its top-left corner.
    PixelRect area() const
    {
        return {static_cast<int>(min.x), static_cast<int>(min.y), static_cast<int>(max.x - min.x),
                static_cast<int>(max.y - min.y)};
    }
};

/// The rectangle of the library's last item (the control just submitted).
ControlRect lastItemRect();

/// The rectangle of the library window `name`, title bar included, if it
/// has been begun.
std::optional<ControlRect> windowRect(const char* name);

/// The height of the title bar of the library window `name`, if it has been
/// begun.
std::optional<float> titleBarHeight(const char* name);

/// True while a drop-down list (a popup) is open.
bool isDropDownOpen();

/// The open drop-down list's rectangle, border included, if one is open.
std::optional<ControlRect> openListRect();

/// A point on row `row` of the open drop-down list, if one is open.
std::optional<sf::Vector2i> openListRow(int row);

/// The number of rows the open drop-down list shows without scrolling.
int openListVisibleRows();

/// How far the open drop-down list is scrolled down, in pixels; 0 when none
/// is open.
float openListScroll();

/// True when the open drop-down list shows a vertical scrollbar.
bool openListHasScrollbar();

/// The texts that the library window `name` drew in the last frame wholly
/// inside `area`: each a run of words on one line (drawn_text.h), top to
/// bottom, then left to right. Empty when the window was not drawn.
std::vector<std::string> textsDrawnIn(const char* name, const ControlRect& area);

/// The text on each row that the open drop-down list drew whole in the last
/// frame, by item position; empty when no list is open.
std::map<int, std::string> openListRowTexts();

/// True when the current context owns its font atlas (and deletes it when
/// the context ends).
bool contextOwnsAtlas();

/// True while `atlas` holds the pixels of a built texture, in any format.
bool atlasHoldsPixels(const ImFontAtlas& atlas);

} // namespace testsupport
