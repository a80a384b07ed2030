// Frames of the settings dialog's window, built with the real Dear ImGui and
// the dialog's own controls.
#include "dialog_like_frame.h"

#include "font_texture.h"
#include "imgui_context.h"
#include "resolution_catalogue.h"
#include "temporary_app_data.h"

#include <imgui_internal.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// The dialog's drawing area: 530 x 420.
constexpr float displayWidth = 530;
constexpr float displayHeight = 420;

// At most seven rows of an open list show.
constexpr int popupRows = 7;

// The labels the controls report to the observer and where each rectangle goes.
struct LabelledRect {
    const char* label;
    ItemRect DialogLikeLayout::*rect;
};
constexpr std::array<LabelledRect, 7> labelledRects{{
    {"AspectRatio", &DialogLikeLayout::aspectRatio},
    {"Resolution", &DialogLikeLayout::resolution},
    {"VSync", &DialogLikeLayout::vsync},
    {"Fullscreen", &DialogLikeLayout::fullscreen},
    {"Starfield Background", &DialogLikeLayout::starfield},
    {"Accept", &DialogLikeLayout::accept},
    {"Cancel", &DialogLikeLayout::cancel},
}};

// The control observer: stores the rectangle of the control just submitted
// (the library's last item) into the layout `context` points at.
void recordRect(const char* label, void* context)
{
    auto& layout = *static_cast<DialogLikeLayout*>(context);
    for (const LabelledRect& entry : labelledRects)
        if (std::strcmp(entry.label, label) == 0)
            layout.*entry.rect = ItemRect{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
}


} // namespace

void beginDialogLikeOpening(sf::Texture& fontTexture)
{
    createImGuiContext();
    ImGui::GetIO().DisplaySize = ImVec2(displayWidth, displayHeight);
    {
        // The lists stay in memory after the folder is gone.
        const testsupport::TemporaryAppData appData(testsupport::TemporaryAppData::GameFolder::created,
                                                    "quorvel-bridge-appdata-");
        loadResolutionCatalogue();
    }
    createFontTexture(fontTexture);
    applyDialogStyle();
}

DialogLikeFrame runDialogLikeFrame(GraphicsSettings& settings)
{
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    return runDialogLikeControls(settings);
}

DialogLikeFrame runDialogLikeControls(GraphicsSettings& settings)
{
    DialogLikeFrame frame;
    beginSettingsWindow();
    frame.clicks = submitSettingsControls(settings, recordRect, &frame.layout);
    ImGui::End();
    ImGui::Render();
    return frame;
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

ControlClicks runMouseSteps(GraphicsSettings& settings, const std::vector<MouseStep>& steps,
                            const std::function<void(ImDrawData&)>& inspect)
{
    ControlClicks clicked;
    ImGuiIO& io = ImGui::GetIO();
    for (const MouseStep& step : steps) {
        io.MousePos = step.position;
        io.MouseDown[0] = step.leftDown;
        io.MouseWheel = step.wheel;
        const ControlClicks clicks = runDialogLikeFrame(settings).clicks;
        clicked.accept = clicked.accept || clicks.accept;
        clicked.cancel = clicked.cancel || clicks.cancel;
        inspect(*ImGui::GetDrawData());
    }
    return clicked;
}

bool isDropDownOpen() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel); }

float openListScroll()
{
    const ImGuiContext& context = *ImGui::GetCurrentContext();
    if (context.OpenPopupStack.Size == 0 || context.OpenPopupStack.back().Window == nullptr)
        return 0;
    return context.OpenPopupStack.back().Window->Scroll.y;
}
