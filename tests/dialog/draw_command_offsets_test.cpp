// The renderer walks each draw list's index array with a cursor advanced by
// ElemCount and reads vertices from the start of the list. Dear ImGui (1.86
// and 1.90 alike) also records where each command starts (IdxOffset) and a
// vertex base (VtxOffset). On the frames the dialog really produces, each of its lists
// opened, scrolled and chosen from, the two must agree; if they ever do not,
// the library has reordered its commands and the renderer needs mending.
#include "dialog/dialog_constants.h"
#include "headless_dialog.h"
#include "imgui_sfml/imgui_sfml.h"
#include "settings/resolution_catalogue.h"
#include "temporary_app_data.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace dialog;
using namespace settings;
using namespace testsupport;

// Checks every command of every list of one frame; counts what it saw.
struct OffsetChecker {
    int frames = 0;
    int commands = 0;
    int mostLists = 0;

    void check(const ImDrawData& drawData)
    {
        ++frames;
        mostLists = std::max(mostLists, drawData.CmdListsCount);
        for (int n = 0; n < drawData.CmdListsCount; ++n) {
            const ImDrawList& list = *drawData.CmdLists[n];
            unsigned int consumed = 0;
            imgui_sfml::forEachCommand(list, [&](const ImDrawCmd& command, unsigned int cursor) {
                ++commands;
                EXPECT_EQ(cursor, command.IdxOffset) << "frame " << frames << ", list " << n;
                EXPECT_EQ(0u, command.VtxOffset) << "frame " << frames << ", list " << n;
                consumed = cursor + command.ElemCount;
            });
            // The commands cover the whole index array, three per triangle.
            EXPECT_EQ(static_cast<unsigned int>(list.IdxBuffer.Size), consumed);
            EXPECT_EQ(0, list.IdxBuffer.Size % 3);
        }
    }
};

// The mouse steps that move to `control` and click it, then pass down over
// the list that opens below it one row per frame, turn the wheel on it and
// click its fourth row. The library sees each step's events in the next
// frame; a release is followed by a step without a move, so the frame that
// sees the release still has the pointer where it was released.
std::vector<MouseStep> openListAndChoose(const ControlRect& control)
{
    const sf::Vector2i press = control.pressPoint();
    std::vector<MouseStep> steps{{press}, {press, true}, {press}, {press}};
    const float rowHeight = ImGui::GetTextLineHeightWithSpacing();
    const auto rowPoint = [&](float rows) {
        return sf::Vector2i(press.x, static_cast<int>(control.max.y + rowHeight * rows));
    };
    for (int row = 0; row < popupRows; ++row)
        steps.push_back({rowPoint(static_cast<float>(row) + 0.5f)});
    // A wheel turn scrolls a list that has more rows than fit.
    steps.push_back({steps.back().position, false, -1.0f});
    steps.push_back({steps.back().position});
    // Choose the fourth row: press in one frame, release in the next.
    const sf::Vector2i fourthRow = rowPoint(3.5f);
    steps.push_back({fourthRow});
    steps.push_back({fourthRow, true});
    steps.push_back({fourthRow});
    steps.push_back({fourthRow});
    return steps;
}

/// A field of the settings record that a drop-down list sets.
using ListField = std::int32_t GraphicsSettings::*;

// One drop-down list of the dialog: its label, the field a chosen row sets
// and whether it holds more rows than an open list shows.
struct ListCase {
    const char* label;
    ListField value;
    bool scrolls;
};

// One checkbox or button and the buttons a click on it reports.
struct ClickCase {
    const char* label;
    bool accept;
    bool cancel;
};

TEST(DrawCommandOffsets, CursorEqualsIdxOffsetAndVtxOffsetIsZeroInDialogFrames)
{
    // The default resolution lists, from a per-user folder of the test's own.
    const TemporaryAppData appData(TemporaryAppData::GameFolder::created, "quorvel-offsets-");
    HeadlessDialog dialog;
    OffsetChecker checker;
    dialog.afterEachFrame = [&](const ImDrawData& drawData) { checker.check(drawData); };

    // The 4x3 aspect ratio: its resolution list (11 rows) is longer than the
    // 7 rows an open list shows, so the wheel scrolls it. Every list starts
    // on a row other than the one the script chooses, and only one of the
    // two checkboxes is ticked.
    GraphicsSettings& settings = dialog.settings();
    settings.aspectRatio = AspectRatio4x3;
    settings.resolutionSetting = 1;
    settings.antialiasing = 0;
    settings.fullscreen = 1;
    settings.starfield = StarfieldStatic;
    EXPECT_EQ(11, resolutionList(AspectRatio4x3).count());

    // Two frames lay the window out; then each list is opened, passed over,
    // scrolled and a row chosen, through mouse events. The AspectRatio list
    // comes last: its fourth row is 5x4, whose 4-row resolution list would
    // leave nothing to scroll.
    dialog.step({nowhere});
    dialog.step({nowhere});
    const ListCase lists[] = {
        {resolutionLabel, &GraphicsSettings::resolutionSetting, true},
        {starfieldLabel, &GraphicsSettings::starfield, false},
        {aspectRatioLabel, &GraphicsSettings::aspectRatio, false},
    };
    for (const ListCase& list : lists) {
        SCOPED_TRACE(list.label);
        const std::vector<MouseStep> steps = openListAndChoose(dialog.control(list.label));
        // The list's scroll is read after the frame just before the one whose
        // step turns the wheel, and after the frame that sees the turn.
        const auto wheel =
            std::find_if(steps.begin(), steps.end(), [](const MouseStep& step) { return step.wheel != 0; });
        ASSERT_TRUE(wheel != steps.begin() && wheel + 1 < steps.end())
            << "the script turns the wheel mid-way";
        const auto wheelFrame = static_cast<std::size_t>(wheel - steps.begin());
        const std::int32_t before = settings.*list.value;
        bool opened = false;
        ControlClicks clicked;
        float scrollBeforeWheel = 0, scrollAfterWheel = 0;
        for (std::size_t frame = 0; frame < steps.size(); ++frame) {
            const FrameReport report = dialog.step(steps[frame]);
            clicked.accept = clicked.accept || report.clicks.accept;
            clicked.cancel = clicked.cancel || report.clicks.cancel;
            opened = opened || isDropDownOpen();
            if (frame + 1 == wheelFrame)
                scrollBeforeWheel = openListScroll();
            if (frame == wheelFrame + 1)
                scrollAfterWheel = openListScroll();
        }
        // The script really opened the list, the wheel scrolled it if it is
        // long, and a row was chosen.
        EXPECT_TRUE(opened);
        EXPECT_EQ(list.scrolls, scrollAfterWheel > scrollBeforeWheel)
            << "scroll " << scrollBeforeWheel << " px before the wheel, " << scrollAfterWheel << " px after";
        EXPECT_FALSE(isDropDownOpen());
        EXPECT_NE(before, settings.*list.value);
        EXPECT_FALSE(clicked.accept || clicked.cancel);
    }

    // Hover and click the checkboxes and buttons as well.
    const ClickCase controls[] = {
        {vsyncLabel, false, false},
        {fullscreenLabel, false, false},
        {acceptLabel, true, false},
        {cancelLabel, false, true},
    };
    for (const ClickCase& control : controls) {
        SCOPED_TRACE(control.label);
        const ControlClicks clicks = dialog.click(dialog.control(control.label).pressPoint()).clicks;
        EXPECT_EQ(control.accept, clicks.accept);
        EXPECT_EQ(control.cancel, clicks.cancel);
    }
    EXPECT_EQ(1, settings.antialiasing);
    EXPECT_EQ(0, settings.fullscreen);

    // An open list is a draw list of its own.
    EXPECT_GE(checker.mostLists, 2);
    EXPECT_GT(checker.commands, checker.frames);
}

} // namespace
