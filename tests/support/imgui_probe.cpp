// Reads the library's layout and popups from its internal state; what
// releases spell differently is in the release's folder (imgui_release.h).
#include "imgui_probe.h"

#include "imgui_release.h"

#include <imgui_internal.h>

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

bool openListHasScrollbar()
{
    const ImGuiWindow* list = openList();
    return list != nullptr && list->ScrollbarY;
}

} // namespace testsupport
