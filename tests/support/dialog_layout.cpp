// Measures the dialog's layout in a headless opening that has a private
// per-user folder with the default resolution lists.
#include "dialog_layout.h"

#include "dialog/dialog_constants.h"
#include "settings/resolution_catalogue.h"
#include "temporary_app_data.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace testsupport {

using namespace dialog;
using namespace settings;

namespace {

// Two frames: the auto-sized window takes its size in the first.
void settle(HeadlessDialog& dialog)
{
    dialog.step({nowhere});
    dialog.step({nowhere});
}

// The number of items of the list `label` for `settings`, once the
// opening has loaded the resolution lists.
int itemCount(const GraphicsSettings& settings, const std::string& label)
{
    if (label == resolutionLabel)
        return resolutionList(settings.aspectRatio).count();
    if (label == aspectRatioLabel)
        return static_cast<int>(aspectRatioItems.size());
    return static_cast<int>(starfieldItems.size());
}

} // namespace

DialogLayout measureDialog(const GraphicsSettings& settings)
{
    // The headless opening creates and reads default lists of its own.
    const TemporaryAppData folder(TemporaryAppData::GameFolder::created, "quorvel-layout-");
    HeadlessDialog dialog;
    dialog.settings() = settings;
    settle(dialog);

    DialogLayout layout;
    for (const char* label : controlLabels)
        if (dialog.hasControl(label))
            layout.controls[label] = dialog.control(label);
    layout.settingsWindow = dialog.settingsWindowRect();
    layout.titleBar =
        ControlRect{layout.settingsWindow.min, ImVec2(layout.settingsWindow.max.x,
                                                      layout.settingsWindow.min.y + dialog.titleBarHeight())};
    return layout;
}

OpenListLayout measureOpenList(const GraphicsSettings& settings, const std::string& label,
                               const WheelTurn& turn)
{
    // The headless opening creates and reads default lists of its own.
    const TemporaryAppData folder(TemporaryAppData::GameFolder::created, "quorvel-layout-");
    HeadlessDialog dialog;
    dialog.settings() = settings;
    settle(dialog);
    // The pointer stays on the control after the click, as it does when the
    // real list is opened.
    const sf::Vector2i press = dialog.control(label).pressPoint();
    dialog.click(press);
    dialog.step({press});
    // The turn, all notches in one frame (the scroll is the same however
    // they are spread), and the frames that see it and show its effect.
    if (turn.notchesDown != 0) {
        dialog.step({turn.point, false, -static_cast<float>(turn.notchesDown)});
        dialog.step({turn.point});
        dialog.step({turn.point});
    }

    const auto rect = openListRect();
    if (!rect)
        throw std::runtime_error("the list " + label + " does not open");
    OpenListLayout list;
    list.rect = *rect;
    list.visibleRows = openListVisibleRows();
    // Rows scrolled wholly or partly out of the list are left out.
    const float halfRow = ImGui::GetFontSize() / 2.0f;
    const float border = ImGui::GetStyle().PopupBorderSize;
    const GraphicsSettings& shown = dialog.settings();
    for (int row = 0; row < itemCount(shown, label); ++row) {
        const auto point = openListRow(row);
        if (!point || static_cast<float>(point->y) + halfRow > rect->max.y - border)
            break;
        if (static_cast<float>(point->y) - halfRow >= rect->min.y + border)
            list.rowPoints[row] = *point;
    }
    return list;
}

} // namespace testsupport
