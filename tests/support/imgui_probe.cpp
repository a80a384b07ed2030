// Reads the library's layout and popups from its internal state; what
// releases spell differently is in the release's folder (imgui_release.h).
#include "imgui_probe.h"

#include "drawn_text.h"
#include "imgui_release.h"

#include <imgui_internal.h>

#include <cmath>

namespace testsupport {

namespace {

// The open drop-down list: the library's topmost open popup window.
const ImGuiWindow* openList()
{
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    return g.OpenPopupStack.empty() ? nullptr : g.OpenPopupStack.back().Window;
}

// The distance between two rows of an open list: the font's height plus the
// item spacing.
float rowPitch() { return ImGui::GetFontSize() + ImGui::GetStyle().ItemSpacing.y; }

ControlRect rectOf(const ImGuiWindow& window)
{
    return ControlRect{window.Pos, ImVec2(window.Pos.x + window.Size.x, window.Pos.y + window.Size.y)};
}

// True when the last frame's draw data holds `list`: the window was drawn.
bool drawn(const ImDrawList* list)
{
    const ImDrawData* data = ImGui::GetDrawData();
    if (data == nullptr)
        return false;
    for (int n = 0; n < data->CmdListsCount; ++n)
        if (data->CmdLists[n] == list)
            return true;
    return false;
}

// The runs of text that `window` drew inside `area`; none when it was not drawn.
std::vector<DrawnText> textsOf(const ImGuiWindow& window, ImVec2 min, ImVec2 max)
{
    if (!drawn(window.DrawList))
        return {};
    return textsDrawn(*window.DrawList, min, max, drawnFont());
}

} // namespace

ControlRect lastItemRect() { return ControlRect{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()}; }

std::optional<ControlRect> windowRect(const char* name)
{
    const ImGuiWindow* window = ImGui::FindWindowByName(name);
    if (window == nullptr)
        return std::nullopt;
    return rectOf(*window);
}

std::optional<float> titleBarHeight(const char* name)
{
    const ImGuiWindow* window = ImGui::FindWindowByName(name);
    if (window == nullptr)
        return std::nullopt;
    return titleBarHeightOf(*window);
}

bool isDropDownOpen()
{
    return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
}

std::optional<ControlRect> openListRect()
{
    const ImGuiWindow* list = openList();
    if (list == nullptr)
        return std::nullopt;
    return rectOf(*list);
}

std::optional<sf::Vector2i> openListRow(int row)
{
    const ImGuiWindow* list = openList();
    if (list == nullptr)
        return std::nullopt;
    // Rows stand one pitch apart from the list's first item position.
    const float top = list->DC.CursorStartPos.y + rowPitch() * static_cast<float>(row);
    return sf::Vector2i(static_cast<int>(list->Pos.x + 20.0f),
                        static_cast<int>(top + ImGui::GetFontSize() / 2.0f));
}

int openListVisibleRows()
{
    const ImGuiWindow* list = openList();
    if (list == nullptr)
        return 0;
    return static_cast<int>((list->InnerRect.GetHeight() + ImGui::GetStyle().ItemSpacing.y) / rowPitch());
}

float openListScroll()
{
    const ImGuiWindow* list = openList();
    return list == nullptr ? 0.0f : list->Scroll.y;
}

std::vector<std::string> textsDrawnIn(const char* name, const ControlRect& area)
{
    const ImGuiWindow* window = ImGui::FindWindowByName(name);
    if (window == nullptr)
        return {};
    std::vector<std::string> texts;
    for (const DrawnText& run : textsOf(*window, area.min, area.max))
        texts.push_back(run.text);
    return texts;
}

std::map<int, std::string> openListRowTexts()
{
    const ImGuiWindow* list = openList();
    if (list == nullptr)
        return {};
    // A row's text stands at the top of its row, one pitch below the one
    // before; rows cut by the list's border are not shown whole.
    const float border = ImGui::GetStyle().PopupBorderSize;
    const ImVec2 min{list->Pos.x + border, list->Pos.y + border};
    const ImVec2 max{list->Pos.x + list->Size.x - border, list->Pos.y + list->Size.y - border};
    std::map<int, std::string> rows;
    for (const DrawnText& run : textsOf(*list, min, max)) {
        if (run.min.y < min.y || run.max.y > max.y)
            continue;
        const int row = static_cast<int>(std::lround((run.min.y - list->DC.CursorStartPos.y) / rowPitch()));
        std::string& text = rows[row];
        text += (text.empty() ? "" : "  ") + run.text;
    }
    return rows;
}

bool openListHasScrollbar()
{
    const ImGuiWindow* list = openList();
    return list != nullptr && list->ScrollbarY;
}

} // namespace testsupport
