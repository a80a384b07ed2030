// The dialog's controls driven frame by frame with the library's real layout:
// what each list, checkbox and button does to the record being edited.
#include "dialog/dialog_constants.h"
#include "dialog_layout.h"
#include "headless_dialog.h"
#include "settings/resolution_catalogue.h"
#include "settings_text.h"
#include "temporary_user_folder.h"

namespace {

using namespace dialog;
using namespace settings;
using namespace testsupport;

class Controls : public TemporaryUserFolder {
protected:
    void SetUp() override
    {
        TemporaryUserFolder::SetUp();
        makeGameFolder(); // the lists are created with their defaults
    }

    // Opens the drop-down list `label` and chooses row `row`.
    void choose(HeadlessDialog& dialog, const char* label, int row)
    {
        // Rectangles come from the last frame drawn, so one frame must run with the current
        // settings before the control is looked up.
        dialog.step({nowhere});
        dialog.click(dialog.control(label).pressPoint());
        const auto point = openListRow(row);
        // A failure here ends only this helper; the calling test carries on with its own checks.
        ASSERT_TRUE(point.has_value()) << label << " did not open";
        dialog.click(*point);
        // One more frame lets the controls be submitted with the new choice, so callers can query
        // them at once.
        dialog.step({nowhere});
    }
};

TEST_F(Controls, ChangingTheAspectRatioAloneKeepsTheResolution)
{
    HeadlessDialog dialog;
    GraphicsSettings& s = dialog.settings() = firstRun1920x1080;
    choose(dialog, aspectRatioLabel, 0);
    // Only the last field, the aspect ratio, becomes the chosen row 0. The size and list position
    // 1 stay, though in the default lists position 1 means 1280x720 under 16:9 alone.
    EXPECT_EQ(s, (GraphicsSettings{1280, 720, 0, 1, 1, 1, 0}));
}

TEST_F(Controls, ChoosingAResolutionRowSetsItsPositionAndSize)
{
    HeadlessDialog dialog;
    GraphicsSettings& s = dialog.settings() = firstRun1920x1080;
    s.aspectRatio = AspectRatio5x4;
    s.resolutionSetting = 4; // past the end of the 5x4 list: nothing marked
    choose(dialog, resolutionLabel, 2);
    // Row 2, counted from 0 in 320x256, 640x512, 1280x1024, gives both the size and the position 2
    // before the final aspect ratio.
    EXPECT_EQ(s, (GraphicsSettings{1280, 1024, 0, 1, 1, 2, 3}));
}

TEST_F(Controls, StarfieldListStoresTheChosenMode)
{
    HeadlessDialog dialog;
    GraphicsSettings& s = dialog.settings() = firstRun1920x1080;
    choose(dialog, starfieldLabel, 3);
    EXPECT_EQ(s.starfield, StarfieldMovingRotating);
    // The starfield choice must leave the resolution as it was.
    EXPECT_EQ(s.resolutionWidth, 1280);
}

TEST_F(Controls, UnknownAspectRatioHidesTheResolutionListUntilOneIsChosen)
{
    HeadlessDialog dialog;
    GraphicsSettings& s = dialog.settings() = firstRun1920x1080;
    // The value 7 lies outside the four known aspect ratios, so there is no resolution list to
    // show for it.
    s.aspectRatio = 7;
    dialog.step({nowhere});
    EXPECT_FALSE(dialog.hasControl(resolutionLabel));
    EXPECT_EQ(s.aspectRatio, 7) << "showing the blank list changes nothing";

    choose(dialog, aspectRatioLabel, 2);
    EXPECT_EQ(s.aspectRatio, AspectRatio16x10);
    EXPECT_TRUE(dialog.hasControl(resolutionLabel));
}

TEST_F(Controls, CheckboxesTickForAnyNonZeroValueAndAClickStoresZeroOrOne)
{
    struct Case {
        std::int32_t before, after;
    };
    // The values 2 and -1 tell a tick for any non-zero value from a tick for 1 alone: both must
    // show ticked, so that a click clears them to 0.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 0}, Case{-1, 0}}) {
        HeadlessDialog dialog;
        GraphicsSettings& s = dialog.settings() = firstRun1920x1080;
        s.antialiasing = c.before;
        s.fullscreen = c.before;
        dialog.step({nowhere});
        dialog.click(dialog.control(vsyncLabel).pressPoint());
        EXPECT_EQ(s.antialiasing, c.after) << "VSync from " << c.before;
        // This must be checked before Fullscreen gets its own click, while its starting value
        // should still be there.
        EXPECT_EQ(s.fullscreen, c.before) << "a click on VSync leaves Fullscreen";
        dialog.click(dialog.control(fullscreenLabel).pressPoint());
        EXPECT_EQ(s.fullscreen, c.after) << "Fullscreen from " << c.before;
    }
}

TEST_F(Controls, AcceptAndCancelReportTheirClicks)
{
    HeadlessDialog dialog;
    GraphicsSettings& s = dialog.settings() = firstRun1920x1080;
    dialog.step({nowhere});
    const ControlClicks accept = dialog.click(dialog.control(acceptLabel).pressPoint()).clicks;
    EXPECT_TRUE(accept.accept);
    EXPECT_FALSE(accept.cancel);
    const ControlClicks cancel = dialog.click(dialog.control(cancelLabel).pressPoint()).clicks;
    EXPECT_TRUE(cancel.cancel);
    EXPECT_FALSE(cancel.accept);
    // Comparing the whole record after both clicks catches a change to any field.
    EXPECT_EQ(s, firstRun1920x1080) << "the buttons change no field";
}

TEST_F(Controls, LongListShowsSevenRowsAndAScrollbar)
{
    HeadlessDialog dialog;
    GraphicsSettings& s = dialog.settings() = firstRun1920x1080;
    s.aspectRatio = AspectRatio4x3; // 11 entries
    dialog.step({nowhere});
    dialog.click(dialog.control(resolutionLabel).pressPoint());
    EXPECT_EQ(openListVisibleRows(), popupRows);
    EXPECT_TRUE(openListHasScrollbar());

    // A short list shows all its rows and no scrollbar.
    dialog.click({500, 400});
    // The first list has to be closed before the next press, or that press would go to the open
    // list instead of the control.
    ASSERT_FALSE(isDropDownOpen()) << "a click beside the list closes it";
    s.aspectRatio = AspectRatio5x4;
    dialog.step({nowhere});
    dialog.click(dialog.control(resolutionLabel).pressPoint());
    ASSERT_TRUE(isDropDownOpen());
    // The default 5:4 list has four entries, fewer than the row limit, so the list shrinks to fit
    // them.
    EXPECT_EQ(openListVisibleRows(), 4);
    EXPECT_FALSE(openListHasScrollbar());
}

TEST_F(Controls, ControlsStandOneBelowTheOtherInOrder)
{
    const auto rects = measureDialog(firstRun1920x1080).controls;
    // Each control's top is compared with the bottom of the one before it, so overlap fails as
    // well as wrong order. A label that was not measured makes at() throw, which fails the test.
    for (std::size_t i = 1; i < controlLabels.size(); ++i)
        EXPECT_GE(rects.at(controlLabels[i]).min.y, rects.at(controlLabels[i - 1]).max.y) << controlLabels[i];
    EXPECT_GE(rects.at(acceptLabel).min.y - rects.at(starfieldLabel).max.y, 60.0f)
        << "the 60-pixel gap stands before the buttons";
}

} // namespace
