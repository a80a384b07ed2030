// The renderer walks each draw list's index array with a cursor advanced by
// ElemCount and reads vertices from the start of the list. Dear ImGui 1.86
// also records where each command starts (IdxOffset) and a vertex base
// (VtxOffset). On the frames the dialog's controls really produce, open
// drop-down lists included, the two must agree; if they ever do not, the
// library has reordered its commands and the renderer needs mending.
#include "dialog_like_frame.h"
#include "draw_renderer.h"
#include "font_texture.h"
#include "resolution_catalogue.h"
#include "temp_working_directory.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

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
            forEachCommand(list, [&](const ImDrawCmd& command, unsigned int cursor) {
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

// One drop-down list of the dialog: where it is, the field a chosen row sets
// and whether it holds more rows than an open list shows.
struct ListCase {
    const char* name;
    ItemRect control;
    std::int32_t* value;
    bool scrolls;
};

// One checkbox or button and the buttons a click on it reports.
struct ClickCase {
    const char* name;
    ItemRect control;
    bool accept;
    bool cancel;
};

TEST(DrawCommandOffsets, CursorEqualsIdxOffsetAndVtxOffsetIsZeroInDialogFrames)
{
    TempWorkingDirectory directory;
    sf::Texture fontTexture;
    beginDialogLikeOpening(fontTexture);
    // The 4x3 aspect ratio: its resolution list (11 rows) is longer than the
    // 7 rows an open list shows, so the wheel scrolls it. Every list starts
    // on a row other than the one the script chooses, and only one of the
    // two checkboxes is ticked.
    GraphicsSettings settings;
    settings.aspectRatio = AspectRatio4x3;
    settings.resolutionSetting = 1;
    settings.antialiasing = 0;
    settings.fullscreen = 1;
    settings.starfield = StarfieldStatic;
    EXPECT_EQ(11, resolutionList(AspectRatio4x3).count());
    OffsetChecker checker;
    const auto check = [&](ImDrawData& drawData) { checker.check(drawData); };

    // Two frames lay the window out; then each list is opened, passed over,
    // scrolled and a row chosen, through mouse input in the IO record. The
    // AspectRatio list comes last: its fourth row is 5x4, whose 4-row
    // resolution list would leave nothing to scroll.
    runMouseSteps(settings, {{}, {}}, check);
    const DialogLikeLayout layout = runDialogLikeFrame(settings).layout;
    const ListCase lists[] = {
        {"Resolution", layout.resolution, &settings.resolutionSetting, true},
        {"Starfield Background", layout.starfield, &settings.starfield, false},
        {"AspectRatio", layout.aspectRatio, &settings.aspectRatio, false},
    };
    for (const ListCase& list : lists) {
        SCOPED_TRACE(list.name);
        const std::vector<MouseStep> steps = openListAndChoose(list.control);
        // The list's scroll is read in the frames just before and just after
        // the one whose step turns the wheel.
        const auto wheel =
            std::find_if(steps.begin(), steps.end(), [](const MouseStep& step) { return step.wheel != 0; });
        ASSERT_TRUE(wheel != steps.begin() && wheel + 1 < steps.end()) << "the script turns the wheel mid-way";
        const auto wheelFrame = static_cast<std::size_t>(wheel - steps.begin());
        const std::int32_t before = *list.value;
        bool opened = false;
        std::size_t frame = 0;
        float scrollBeforeWheel = 0, scrollAfterWheel = 0;
        const ControlClicks clicks = runMouseSteps(settings, steps, [&](ImDrawData& drawData) {
            check(drawData);
            opened = opened || isDropDownOpen();
            if (frame + 1 == wheelFrame)
                scrollBeforeWheel = openListScroll();
            if (frame == wheelFrame + 1)
                scrollAfterWheel = openListScroll();
            ++frame;
        });
        // The script really opened the list, the wheel scrolled it if it is
        // long, and a row was chosen.
        EXPECT_TRUE(opened);
        EXPECT_EQ(list.scrolls, scrollAfterWheel > scrollBeforeWheel)
            << "scroll " << scrollBeforeWheel << " px before the wheel, " << scrollAfterWheel << " px after";
        EXPECT_FALSE(isDropDownOpen());
        EXPECT_NE(before, *list.value);
        EXPECT_FALSE(clicks.accept || clicks.cancel);
    }

    // Hover and click the checkboxes and buttons as well.
    const ClickCase controls[] = {
        {"VSync", layout.vsync, false, false},
        {"Fullscreen", layout.fullscreen, false, false},
        {"Accept", layout.accept, true, false},
        {"Cancel", layout.cancel, false, true},
    };
    for (const ClickCase& control : controls) {
        SCOPED_TRACE(control.name);
        const ImVec2 press = control.control.pressPoint();
        const ControlClicks clicks = runMouseSteps(settings, {{press}, {press, true}, {press}}, check);
        EXPECT_EQ(control.accept, clicks.accept);
        EXPECT_EQ(control.cancel, clicks.cancel);
    }
    EXPECT_EQ(1, settings.antialiasing);
    EXPECT_EQ(0, settings.fullscreen);

    // An open list is a draw list of its own.
    EXPECT_GE(checker.mostLists, 2);
    EXPECT_GT(checker.commands, checker.frames);
    releaseImGui();
}

} // namespace
