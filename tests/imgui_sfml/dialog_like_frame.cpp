// Frames with the settings dialog's layout, built with the real Dear ImGui.
#include "dialog_like_frame.h"

#include "font_texture.h"
#include "imgui_context.h"

#include <array>

namespace {

constexpr std::array<const char*, 4> aspectRatioItems{"4x3", "16x9", "16x10", "5x4"};
constexpr std::array<const char*, 11> resolutionItems{
    "640x480",   "800x600",   "1024x768",  "1152x864",  "1280x960",  "1400x1050",
    "1600x1200", "2048x1536", "3200x2400", "4000x3000", "6400x4800"};
constexpr std::array<const char*, 4> starfieldItems{"Disable Stars", "Static Stars", "Moving Stars",
                                                    "Moving & Rotating Stars"};

// At most seven rows of an open list show.
constexpr int popupRows = 7;

constexpr ImGuiWindowFlags settingsWindowFlags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoResize;

// The rectangle of the item just submitted.
ItemRect lastItem() { return ItemRect{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()}; }

// A drop-down list over a fixed table of texts.
template <std::size_t N>
ItemRect combo(const char* label, int& current, const std::array<const char*, N>& items)
{
    ImGui::Combo(label, &current, items.data(), static_cast<int>(N), popupRows);
    return lastItem();
}

} // namespace

void beginDialogLikeOpening(sf::Texture& fontTexture)
{
    createImGuiContext();
    ImGui::GetIO().DisplaySize = ImVec2(530, 420);
    createFontTexture(fontTexture);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 1));
    ImGui::PushStyleColor(ImGuiCol_TitleBgActive, ImVec4(0.5f, 0.5f, 0.5f, 1));
    ImGui::PushStyleColor(ImGuiCol_TitleBg, ImVec4(0.5f, 0.5f, 0.5f, 1));
    ImGui::PushStyleColor(ImGuiCol_PopupBg, ImVec4(0.83f, 0.83f, 0.83f, 1));
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, ImVec4(0, 0, 0, 1));
    ImGui::GetStyle().WindowRounding = 0;
}

DialogLikeLayout runDialogLikeFrame(DialogLikeState& state)
{
    DialogLikeLayout layout;
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::Begin("Settings", nullptr, settingsWindowFlags);
    layout.aspectRatio = combo("AspectRatio", state.aspectRatio, aspectRatioItems);
    layout.resolution = combo("Resolution", state.resolution, resolutionItems);
    ImGui::Checkbox("VSync", &state.vsync);
    layout.vsync = lastItem();
    ImGui::Checkbox("Fullscreen", &state.fullscreen);
    layout.fullscreen = lastItem();
    layout.starfield = combo("Starfield Background", state.starfield, starfieldItems);
    ImGui::Dummy(ImVec2(100, 60));
    ImGui::Button("Accept");
    layout.accept = lastItem();
    ImGui::Button("Cancel");
    layout.cancel = lastItem();
    ImGui::End();
    ImGui::Render();
    return layout;
}

std::vector<MouseStep> openListAndChoose(const ItemRect& control)
{
    const ImVec2 press = control.pressPoint();
    std::vector<MouseStep> steps{{press}, {press, true}, {press}};
    // Down over the rows of the open list, one row (17 px) per frame.
    const float rowHeight = ImGui::GetTextLineHeightWithSpacing();
    for (int row = 0; row < popupRows; ++row)
        steps.push_back({ImVec2(press.x, control.max.y + rowHeight * (static_cast<float>(row) + 0.5f))});
    // A wheel turn scrolls a list that has more rows than fit.
    steps.push_back({steps.back().position, false, -1});
    steps.push_back({steps.back().position});
    // Choose the fourth row: press in one frame, release in the next.
    const ImVec2 fourthRow(press.x, control.max.y + rowHeight * 3.5f);
    steps.push_back({fourthRow});
    steps.push_back({fourthRow, true});
    steps.push_back({fourthRow});
    steps.push_back({fourthRow});
    return steps;
}

void runMouseSteps(DialogLikeState& state, const std::vector<MouseStep>& steps,
                   const std::function<void(ImDrawData&)>& inspect)
{
    ImGuiIO& io = ImGui::GetIO();
    for (const MouseStep& step : steps) {
        io.MousePos = step.position;
        io.MouseDown[0] = step.leftDown;
        io.MouseWheel = step.wheel;
        runDialogLikeFrame(state);
        inspect(*ImGui::GetDrawData());
    }
}

bool isDropDownOpen() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel); }
