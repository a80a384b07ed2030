// Runs the dialog's controls without a window and measures their layout.
#include "headless_dialog.h"

#include "font_texture.h"
#include "imgui_context.h"
#include "resolution_catalogue.h"

#include <imgui_internal.h>

#include <stdexcept>

namespace {

// The dialog's drawing area.
const ImVec2 displaySize{530.0f, 420.0f};

// The open drop-down list: the library's topmost open popup window.
ImGuiWindow* openList()
{
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    // The entry's Window stays null from the call that opens a popup until the popup's first
    // Begin, so a null result means either no popup or one not yet built.
    return g.OpenPopupStack.empty() ? nullptr : g.OpenPopupStack.back().Window;
}

} // namespace

HeadlessDialog::HeadlessDialog()
{
    // The same start as a dialog opening, without a layout file.
    createImGuiContext();
    ImGuiIO& io = ImGui::GetIO();
    // With a null name the library neither reads nor writes saved window positions, so one run's
    // layout cannot affect the next.
    io.IniFilename = nullptr;
    io.DisplaySize = displaySize;
    loadResolutionCatalogue();
    createFontTexture(fontTexture);
    applyDialogStyle();
}

HeadlessDialog::~HeadlessDialog()
{
    releaseImGui();
}

ControlClicks HeadlessDialog::frame(GraphicsSettings& settings, sf::Vector2i mouse, bool leftDown, float wheel)
{
    // Input first, then one whole frame as the dialog builds it.
    ImGuiIO& io = ImGui::GetIO();
    // NewFrame needs a positive time step; a fixed one keeps timing independent of the machine's
    // speed.
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = ImVec2(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    io.MouseDown[0] = leftDown;
    io.MouseWheel = wheel;
    ImGui::NewFrame();
    beginSettingsWindow();
    // Must come before the controls are submitted: record() refills the map during that call, so
    // it holds the rectangles of the latest frame only.
    controls.clear();
    const ControlClicks clicks = submitSettingsControls(settings, &HeadlessDialog::record, this);
    ImGui::End();
    ImGui::Render();
    return clicks;
}

ControlClicks HeadlessDialog::click(GraphicsSettings& settings, sf::Vector2i point)
{
    ControlClicks seen;
    // Hover, press, release, then one idle frame. Buttons normally report on release, not on
    // press, so the flags are gathered over all four frames.
    for (bool down : {false, true, false, false}) {
        const ControlClicks clicks = frame(settings, point, down);
        seen.accept = seen.accept || clicks.accept;
        seen.cancel = seen.cancel || clicks.cancel;
    }
    return seen;
}

ControlRect HeadlessDialog::control(const std::string& label) const
{
    const auto found = controls.find(label);
    if (found == controls.end())
        throw std::runtime_error("no control " + label + " in the last frame");
    return found->second;
}

// Rows count from zero. The start position already includes the list's scroll, and the row is not
// checked against the visible area, so a row scrolled out of view gives a point outside the list.
std::optional<sf::Vector2i> HeadlessDialog::openListRow(int row) const
{
    const ImGuiWindow* list = openList();
    if (list == nullptr)
        return std::nullopt;
    // Rows are the font's height apart plus the item spacing, from the
    // list's first item position.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float pitch = ImGui::GetFontSize() + style.ItemSpacing.y;
    const float top = list->DC.CursorStartPos.y + pitch * static_cast<float>(row);
    return sf::Vector2i(static_cast<int>(list->Pos.x + 20.0f),
                        static_cast<int>(top + ImGui::GetFontSize() / 2.0f));
}

int HeadlessDialog::openListVisibleRows() const
{
    const ImGuiWindow* list = openList();
    if (list == nullptr)
        return 0;
    const float pitch = ImGui::GetFontSize() + ImGui::GetStyle().ItemSpacing.y;
    // The last row has no spacing below it, so one spacing is added before dividing. With a 13 px
    // font and 4 px spacing, seven rows take 115 px: 119 / 17 gives 7, while 115 / 17 would
    // truncate to 6.
    return static_cast<int>((list->InnerRect.GetHeight() + ImGui::GetStyle().ItemSpacing.y) / pitch);
}

std::optional<ControlRect> HeadlessDialog::openListRect() const
{
    const ImGuiWindow* list = openList();
    if (list == nullptr)
        return std::nullopt;
    return ControlRect{list->Pos, ImVec2(list->Pos.x + list->Size.x, list->Pos.y + list->Size.y)};
}

ControlRect HeadlessDialog::settingsWindowRect() const
{
    const ImGuiWindow* window = ImGui::FindWindowByName("Settings");
    if (window == nullptr)
        throw std::runtime_error("no Settings window yet");
    return ControlRect{window->Pos, ImVec2(window->Pos.x + window->Size.x, window->Pos.y + window->Size.y)};
}

float HeadlessDialog::titleBarHeight() const
{
    const ImGuiWindow* window = ImGui::FindWindowByName("Settings");
    if (window == nullptr)
        throw std::runtime_error("no Settings window yet");
    return window->TitleBarHeight();
}

void HeadlessDialog::record(const char* label, void* self)
{
    auto& dialog = *static_cast<HeadlessDialog*>(self);
    // The library's item rectangle is that of the last submitted item, so this must run right
    // after the control it names. A repeated label overwrites the earlier rectangle.
    dialog.controls[label] = ControlRect{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
}

std::map<std::string, ControlRect> measureControls(const GraphicsSettings& settings)
{
    HeadlessDialog dialog;
    // frame() takes the settings by mutable reference, so a copy keeps the caller's record
    // untouched.
    GraphicsSettings copy = settings;
    // Two frames: the auto-sized window takes its size in the first.
    dialog.frame(copy, {-100, -100}, false);
    // The pointer lies outside the display, so no control is hovered. This frame's rectangles
    // replace those of the first.
    dialog.frame(copy, {-100, -100}, false);
    std::map<std::string, ControlRect> rects;
    for (const char* label : {"AspectRatio", "Resolution", "VSync", "Fullscreen",
                              "Starfield Background", "Accept", "Cancel"})
        if (dialog.hasControl(label))
            rects[label] = dialog.control(label);
    return rects;
}
