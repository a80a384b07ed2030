// The renderer walks each draw list's index array with a cursor advanced by
// ElemCount and reads vertices from the start of the list. Dear ImGui 1.86
// also records where each command starts (IdxOffset) and a vertex base
// (VtxOffset). On the frames the dialog's layout really produces, open
// drop-down lists included, the two must agree; if they ever do not, the
// library has reordered its commands and the renderer needs mending.
#include "dialog_like_frame.h"
#include "draw_renderer.h"
#include "font_texture.h"
#include "temp_working_directory.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <utility>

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

TEST(DrawCommandOffsets, CursorEqualsIdxOffsetAndVtxOffsetIsZeroInDialogFrames)
{
    TempWorkingDirectory directory;
    sf::Texture fontTexture;
    beginDialogLikeOpening(fontTexture);
    DialogLikeState state;
    OffsetChecker checker;
    const auto check = [&](ImDrawData& drawData) { checker.check(drawData); };

    // Two frames lay the window out; then each list is opened, passed over,
    // scrolled and a row chosen, through mouse input in the IO record.
    runMouseSteps(state, {{}, {}}, check);
    const DialogLikeLayout layout = runDialogLikeFrame(state);
    const std::pair<ItemRect, int*> lists[] = {
        {layout.aspectRatio, &state.aspectRatio}, {layout.resolution, &state.resolution}, {layout.starfield, &state.starfield}};
    for (const auto& [control, value] : lists) {
        const int before = *value;
        bool opened = false;
        runMouseSteps(state, openListAndChoose(control), [&](ImDrawData& drawData) {
            check(drawData);
            opened = opened || isDropDownOpen();
        });
        // The script really opened the list and chose a row.
        EXPECT_TRUE(opened);
        EXPECT_FALSE(isDropDownOpen());
        EXPECT_NE(before, *value);
    }
    // Hover and click the checkboxes and buttons as well.
    for (const ItemRect* control : {&layout.vsync, &layout.fullscreen, &layout.accept, &layout.cancel}) {
        const ImVec2 press = control->pressPoint();
        runMouseSteps(state, {{press}, {press, true}, {press}}, check);
    }
    EXPECT_TRUE(state.vsync);
    EXPECT_FALSE(state.fullscreen);

    // An open list is a draw list of its own.
    EXPECT_GE(checker.mostLists, 2);
    EXPECT_GT(checker.commands, checker.frames);
    releaseImGui();
}

} // namespace
