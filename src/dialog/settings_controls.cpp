// The "Settings" window's controls and colours.
#include "dialog/settings_controls.h"

#include "dialog/dialog_constants.h"
#include "settings/pattern_reader.h"
#include "settings/resolution_catalogue.h"

#include <imgui.h>

#include <array>

// The settings layer's record and lists that the controls edit and show.
using settings::GraphicsSettings;
using settings::ResolutionList;
using settings::resolutionList;
using settings::scanPattern;

namespace dialog {

namespace {

// The gap between the last list and the buttons.
constexpr float gapWidth = 100.0f;
constexpr float gapHeight = 60.0f;

// The "Settings" window stays where it is put, shows no close button or
// arrow, and sizes itself to its controls without a resize grip.
constexpr ImGuiWindowFlags settingsWindowFlags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse
                                                 | ImGuiWindowFlags_AlwaysAutoResize
                                                 | ImGuiWindowFlags_NoResize;

// The six colours, in the order they are pushed.
struct StyleColour {
    ImGuiCol slot;
    float red, green, blue, alpha;
};
constexpr std::array<StyleColour, 6> dialogColours{{
    {ImGuiCol_WindowBg, 0.0f, 0.0f, 0.0f, 0.0f},
    {ImGuiCol_Text, 0.0f, 0.0f, 0.0f, 1.0f},
    {ImGuiCol_TitleBgActive, 0.5f, 0.5f, 0.5f, 1.0f},
    {ImGuiCol_TitleBg, 0.5f, 0.5f, 0.5f, 1.0f},
    {ImGuiCol_PopupBg, 0.83f, 0.83f, 0.83f, 1.0f},
    {ImGuiCol_TextDisabled, 0.0f, 0.0f, 0.0f, 1.0f},
}};

// A checkbox over an int field: ticked for any non-zero value; a click
// stores 1 into a 0 and 0 into anything else.
void intCheckbox(const char* label, std::int32_t& field)
{
    bool ticked = field != 0;
    if (ImGui::Checkbox(label, &ticked))
        field = ticked ? 1 : 0;
}

// Tells the observer, if any, about the control just submitted.
void observe(ControlObserver observer, void* context, const char* label)
{
    if (observer != nullptr)
        observer(label, context);
}

} // namespace

ControlClicks submitSettingsControls(GraphicsSettings& s, ControlObserver observer, void* context)
{
    ControlClicks clicks;

    // 1. Aspect ratio; the resolution list below follows it in this frame.
    ImGui::Combo(aspectRatioLabel, &s.aspectRatio, aspectRatioItems.data(),
                 static_cast<int>(aspectRatioItems.size()), popupRows);
    observe(observer, context, aspectRatioLabel);

    // 2. Resolution, from the list of the current aspect ratio; a chosen row
    //    also gives the width and height.
    if (s.aspectRatio >= 0 && s.aspectRatio <= 3) {
        const ResolutionList& list = resolutionList(s.aspectRatio);
        if (ImGui::Combo(resolutionLabel, &s.resolutionSetting, list.items(), list.count(), popupRows)
            && s.resolutionSetting >= 0 && s.resolutionSetting < list.count())
            scanPattern(list.items()[s.resolutionSetting], "%ix%i",
                        {&s.resolutionWidth, &s.resolutionHeight});
        observe(observer, context, resolutionLabel);
    }

    // 3-5. The two switches and the background mode.
    intCheckbox(vsyncLabel, s.antialiasing);
    observe(observer, context, vsyncLabel);
    intCheckbox(fullscreenLabel, s.fullscreen);
    observe(observer, context, fullscreenLabel);
    ImGui::Combo(starfieldLabel, &s.starfield, starfieldItems.data(), static_cast<int>(starfieldItems.size()),
                 popupRows);
    observe(observer, context, starfieldLabel);

    // 6-8. A gap, then the two buttons sized to their labels.
    ImGui::Dummy(ImVec2(gapWidth, gapHeight));
    clicks.accept = ImGui::Button(acceptLabel);
    observe(observer, context, acceptLabel);
    clicks.cancel = ImGui::Button(cancelLabel);
    observe(observer, context, cancelLabel);
    return clicks;
}

void applyDialogStyle()
{
    for (const StyleColour& colour : dialogColours)
        ImGui::PushStyleColor(colour.slot, ImVec4(colour.red, colour.green, colour.blue, colour.alpha));
    ImGui::GetStyle().WindowRounding = 0.0f;
}

void beginSettingsWindow()
{
    // The result is not examined: the controls are submitted every frame.
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always);
    ImGui::Begin(settingsWindowName, nullptr, settingsWindowFlags);
}

} // namespace dialog
