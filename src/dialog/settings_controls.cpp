// The "Settings" window's controls and colours.
#include "settings_controls.h"

#include "pattern_reader.h"
#include "resolution_catalogue.h"

#include <imgui.h>

#include <array>

namespace {

// Item texts whose position is the value stored in the bound field.
constexpr std::array<const char*, 4> aspectRatioItems{"4x3", "16x9", "16x10", "5x4"};
constexpr std::array<const char*, 4> starfieldItems{"Disable Stars", "Static Stars", "Moving Stars",
                                                     "Moving & Rotating Stars"};

// An open drop-down list shows at most this many rows, then a scrollbar.
constexpr int popupRows = 7;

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
    ImGui::Combo("AspectRatio", &s.aspectRatio, aspectRatioItems.data(),
                 static_cast<int>(aspectRatioItems.size()), popupRows);
    observe(observer, context, "AspectRatio");

    // 2. Resolution, from the list of the current aspect ratio; a chosen row
    //    also gives the width and height.
    if (s.aspectRatio >= 0 && s.aspectRatio <= 3) {
        const ResolutionList& list = resolutionList(s.aspectRatio);
        if (ImGui::Combo("Resolution", &s.resolutionSetting, list.items(), list.count(), popupRows)
            && s.resolutionSetting >= 0 && s.resolutionSetting < list.count())
            scanPattern(list.items()[s.resolutionSetting], "%ix%i",
                        {&s.resolutionWidth, &s.resolutionHeight});
        observe(observer, context, "Resolution");
    }

    // 3-5. The two switches and the background mode.
    intCheckbox("VSync", s.antialiasing);
    observe(observer, context, "VSync");
    intCheckbox("Fullscreen", s.fullscreen);
    observe(observer, context, "Fullscreen");
    ImGui::Combo("Starfield Background", &s.starfield, starfieldItems.data(),
                 static_cast<int>(starfieldItems.size()), popupRows);
    observe(observer, context, "Starfield Background");

    // 6-8. A gap, then the two buttons sized to their labels.
    ImGui::Dummy(ImVec2(gapWidth, gapHeight));
    clicks.accept = ImGui::Button("Accept");
    observe(observer, context, "Accept");
    clicks.cancel = ImGui::Button("Cancel");
    observe(observer, context, "Cancel");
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
    ImGui::Begin("Settings", nullptr, settingsWindowFlags);
}
