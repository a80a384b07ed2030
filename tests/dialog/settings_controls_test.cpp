// The dialog's controls driven frame by frame with the library's real layout:
// what each list, checkbox and button does to the record being edited.
#include "headless_dialog.h"

#include "resolution_catalogue.h"
#include "temp_user_folder.h"

#include <imgui_internal.h>

namespace {

class Controls : public TempUserFolder {
protected:
    void SetUp() override
    {
        TempUserFolder::SetUp();
        makeGameFolder(); // the lists are created with their defaults
    }

    // Opens the drop-down list `label` and chooses row `row`.
    void choose(HeadlessDialog& dialog, GraphicsSettings& s, const char* label, int row)
    {
        dialog.frame(s, {-100, -100}, false);
        dialog.click(s, dialog.control(label).pressPoint());
        const auto point = dialog.openListRow(row);
        ASSERT_TRUE(point.has_value()) << label << " did not open";
        dialog.click(s, *point);
        dialog.frame(s, {-100, -100}, false);
    }

    GraphicsSettings firstRun{1280, 720, 0, 1, 1, 1, 1};
};

TEST_F(Controls, ChangingTheAspectRatioAloneKeepsTheResolution)
{
    HeadlessDialog dialog;
    GraphicsSettings s = firstRun;
    choose(dialog, s, "AspectRatio", 0);
    EXPECT_EQ(s, (GraphicsSettings{1280, 720, 0, 1, 1, 1, 0}));
}

TEST_F(Controls, ChoosingAResolutionRowSetsItsPositionAndSize)
{
    HeadlessDialog dialog;
    GraphicsSettings s = firstRun;
    s.aspectRatio = AspectRatio5x4;
    s.resolutionSetting = 4; // past the end of the 5x4 list: nothing marked
    choose(dialog, s, "Resolution", 2);
    EXPECT_EQ(s, (GraphicsSettings{1280, 1024, 0, 1, 1, 2, 3}));
}

TEST_F(Controls, StarfieldListStoresTheChosenMode)
{
    HeadlessDialog dialog;
    GraphicsSettings s = firstRun;
    choose(dialog, s, "Starfield Background", 3);
    EXPECT_EQ(s.starfield, StarfieldMovingRotating);
    EXPECT_EQ(s.resolutionWidth, 1280);
}

TEST_F(Controls, UnknownAspectRatioHidesTheResolutionListUntilOneIsChosen)
{
    HeadlessDialog dialog;
    GraphicsSettings s = firstRun;
    s.aspectRatio = 7;
    dialog.frame(s, {-100, -100}, false);
    EXPECT_FALSE(dialog.hasControl("Resolution"));
    EXPECT_EQ(s.aspectRatio, 7) << "showing the blank list changes nothing";

    choose(dialog, s, "AspectRatio", 2);
    EXPECT_EQ(s.aspectRatio, AspectRatio16x10);
    EXPECT_TRUE(dialog.hasControl("Resolution"));
}

TEST_F(Controls, CheckboxesTickForAnyNonZeroValueAndAClickStoresZeroOrOne)
{
    struct Case {
        std::int32_t before, after;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 0}, Case{-1, 0}}) {
        HeadlessDialog dialog;
        GraphicsSettings s = firstRun;
        s.antialiasing = c.before;
        s.fullscreen = c.before;
        dialog.frame(s, {-100, -100}, false);
        dialog.click(s, dialog.control("VSync").pressPoint());
        EXPECT_EQ(s.antialiasing, c.after) << "VSync from " << c.before;
        EXPECT_EQ(s.fullscreen, c.before) << "a click on VSync leaves Fullscreen";
        dialog.click(s, dialog.control("Fullscreen").pressPoint());
        EXPECT_EQ(s.fullscreen, c.after) << "Fullscreen from " << c.before;
    }
}

TEST_F(Controls, AcceptAndCancelReportTheirClicks)
{
    HeadlessDialog dialog;
    GraphicsSettings s = firstRun;
    dialog.frame(s, {-100, -100}, false);
    const ControlClicks accept = dialog.click(s, dialog.control("Accept").pressPoint());
    EXPECT_TRUE(accept.accept);
    EXPECT_FALSE(accept.cancel);
    const ControlClicks cancel = dialog.click(s, dialog.control("Cancel").pressPoint());
    EXPECT_TRUE(cancel.cancel);
    EXPECT_FALSE(cancel.accept);
    EXPECT_EQ(s, firstRun) << "the buttons change no field";
}

TEST_F(Controls, LongListShowsSevenRowsAndAScrollbar)
{
    HeadlessDialog dialog;
    GraphicsSettings s = firstRun;
    s.aspectRatio = AspectRatio4x3; // 11 entries
    dialog.frame(s, {-100, -100}, false);
    dialog.click(s, dialog.control("Resolution").pressPoint());
    EXPECT_EQ(dialog.openListVisibleRows(), 7);
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    ASSERT_FALSE(g.OpenPopupStack.empty());
    EXPECT_TRUE(g.OpenPopupStack.back().Window->ScrollbarY);

    // A short list shows all its rows and no scrollbar.
    dialog.click(s, {500, 400});
    s.aspectRatio = AspectRatio5x4;
    dialog.frame(s, {-100, -100}, false);
    dialog.click(s, dialog.control("Resolution").pressPoint());
    EXPECT_EQ(dialog.openListVisibleRows(), 4);
    EXPECT_FALSE(g.OpenPopupStack.back().Window->ScrollbarY);
}

TEST_F(Controls, ControlsStandOneBelowTheOtherInOrder)
{
    const auto rects = measureControls(firstRun);
    const char* order[] = {"AspectRatio", "Resolution", "VSync", "Fullscreen",
                           "Starfield Background", "Accept", "Cancel"};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_GE(rects.at(order[i]).min.y, rects.at(order[i - 1]).max.y) << order[i];
    EXPECT_GE(rects.at("Accept").min.y - rects.at("Starfield Background").max.y, 60.0f)
        << "the 60-pixel gap stands before the buttons";
}

} // namespace
