// Measures the dialog's layout in a headless opening that has a private
// per-user folder with the default resolution lists.
#include "dialog_layout.h"

#include "resolution_catalogue.h"
#include "temporary_app_data.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace dialoglayout {

namespace {

// A point no control lies under.
const sf::Vector2i nowhere{-100, -100};


// Two frames: the auto-sized window takes its size in the first.
void settle(HeadlessDialog& dialog, GraphicsSettings& settings)
{
    dialog.frame(settings, nowhere, false);
    dialog.frame(settings, nowhere, false);
}

// The number of items of the list `label` for `settings`, once the
// opening has loaded the resolution lists.
int itemCount(const GraphicsSettings& settings, const std::string& label)
{
    if (label == "Resolution")
        return resolutionList(settings.aspectRatio).count();
    return 4; // the aspect ratios and the starfield modes
}

} // namespace

DialogLayout measureDialog(const GraphicsSettings& settings)
{
    // The headless opening creates and reads default lists of its own.
    const testsupport::TemporaryAppData folder(testsupport::TemporaryAppData::GameFolder::created, "quorvel-layout-");
    HeadlessDialog dialog;
    GraphicsSettings shown = settings;
    settle(dialog, shown);

    DialogLayout layout;
    for (const char* label : {"AspectRatio", "Resolution", "VSync", "Fullscreen", "Starfield Background",
                              "Accept", "Cancel"})
        if (dialog.hasControl(label))
            layout.controls[label] = dialog.control(label);
    layout.settingsWindow = dialog.settingsWindowRect();
    layout.titleBar = ControlRect{layout.settingsWindow.min,
                                  ImVec2(layout.settingsWindow.max.x,
                                         layout.settingsWindow.min.y + dialog.titleBarHeight())};
    return layout;
}

OpenListLayout measureOpenList(const GraphicsSettings& settings, const std::string& label, const WheelTurn& turn)
{
    // The headless opening creates and reads default lists of its own.
    const testsupport::TemporaryAppData folder(testsupport::TemporaryAppData::GameFolder::created, "quorvel-layout-");
    HeadlessDialog dialog;
    GraphicsSettings shown = settings;
    settle(dialog, shown);
    // The pointer stays on the control after the click, as it does when the
    // real list is opened.
    const sf::Vector2i press = dialog.control(label).pressPoint();
    dialog.click(shown, press);
    dialog.frame(shown, press, false);
    // The turn, all notches in one frame (the scroll is the same however
    // they are spread), and a frame that shows its effect.
    if (turn.notchesDown != 0) {
        dialog.frame(shown, turn.point, false, -static_cast<float>(turn.notchesDown));
        dialog.frame(shown, turn.point, false);
    }

    const auto rect = dialog.openListRect();
    if (!rect)
        throw std::runtime_error("the list " + label + " does not open");
    OpenListLayout list;
    list.rect = *rect;
    list.visibleRows = dialog.openListVisibleRows();
    // Rows scrolled wholly or partly out of the list are left out.
    const float halfRow = ImGui::GetFontSize() / 2.0f;
    const float border = ImGui::GetStyle().PopupBorderSize;
    for (int row = 0; row < itemCount(shown, label); ++row) {
        const auto point = dialog.openListRow(row);
        if (!point || static_cast<float>(point->y) + halfRow > rect->max.y - border)
            break;
        if (static_cast<float>(point->y) - halfRow >= rect->min.y + border)
            list.rowPoints[row] = *point;
    }
    return list;
}

} // namespace dialoglayout
