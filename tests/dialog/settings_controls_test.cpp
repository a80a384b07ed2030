// The dialog's controls driven frame by frame with the library's real layout:
// what each list, checkbox and button does to the record being edited, and
// what each list's rows show (read back from what the library drew) against
// the values they store.
#include "dialog/dialog_constants.h"
#include "dialog_layout.h"
#include "headless_dialog.h"
#include "settings/resolution_catalogue.h"
#include "settings_text.h"
#include "temporary_user_folder.h"

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// The entries of the resolution list file `text`, one per line.
std::vector<std::string> listEntries(const std::string& text)
{
    std::vector<std::string> entries;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        entries.push_back(line);
    }
    return entries;
}

// The record's resolution as a list entry names it.
std::string resolutionOf(const GraphicsSettings& s)
{
    return std::to_string(s.resolutionWidth) + "x" + std::to_string(s.resolutionHeight);
}

// A drop-down list as the player meets it: the record the dialog opens
// with, the field a chosen row goes to, what each value of that field
// stands for as the game reads settings.txt (by value, from the test's own
// facts or the list files the opening created), and what else a choice
// must show or store.
using Field = std::int32_t GraphicsSettings::*;
struct ListCase {
    const char* name;
    const char* label;
    GraphicsSettings opensOver;
    Field field;
    std::function<std::vector<std::string>(const std::filesystem::path& gameFolder)> valueTexts;
    std::function<void(HeadlessDialog&, const std::string& rowText, const std::filesystem::path& gameFolder)>
        afterChoosing;
};

// The list file of aspect ratio `value`, named after it.
std::string listFileOf(std::int32_t value)
{
    return std::string(aspectRatioNames.at(value)) + "Resolutions.txt";
}

// Resolution rows under aspect ratio `value`: each stands for its list
// file's entry, and choosing it also stores that entry's size.
ListCase resolutionCase(const char* name, std::int32_t value)
{
    GraphicsSettings opensOver = firstRun1920x1080;
    opensOver.aspectRatio = value;
    return {name,
            resolutionLabel,
            opensOver,
            &GraphicsSettings::resolutionSetting,
            [value](const std::filesystem::path& folder) {
                return listEntries(readBytes(folder / listFileOf(value)).value_or(""));
            },
            [](HeadlessDialog& dialog, const std::string& rowText, const std::filesystem::path&) {
                EXPECT_EQ(rowText, resolutionOf(dialog.settings())) << "the size stored with the row";
            }};
}

// After an aspect ratio row: the Resolution list below offers the entries of
// the list file named after the row's text.
void offersTheListOf(HeadlessDialog& dialog, const std::string& rowText, const std::filesystem::path& folder)
{
    const std::vector<std::string> entries =
        listEntries(readBytes(folder / (rowText + "Resolutions.txt")).value_or(""));
    ASSERT_FALSE(entries.empty()) << "no list file is named after \"" << rowText << "\"";
    dialog.click(dialog.control(resolutionLabel).pressPoint());
    const std::map<int, std::string> offered = openListRowTexts();
    EXPECT_FALSE(offered.empty()) << "after \"" << rowText << "\" the Resolution list drew no rows";
    std::map<int, std::string> lines;
    for (const auto& [row, text] : offered)
        lines[row] = row < static_cast<int>(entries.size()) ? entries[row] : "(no line)";
    EXPECT_EQ(offered, lines) << "after \"" << rowText
                              << "\", the Resolution rows drawn (by position) against the lines of "
                              << rowText << "Resolutions.txt";
    dialog.click({500, 400}); // beside the list: it closes
}

class ListTexts : public Controls, public testing::WithParamInterface<ListCase> {};

// Each row, in order: the text the open list draws on it is the text of
// the value that choosing it stores, and the closed list then shows it.
TEST_P(ListTexts, EachRowShowsTheTextOfTheValueItStores)
{
    const ListCase& c = GetParam();
    HeadlessDialog dialog;
    GraphicsSettings& s = dialog.settings() = c.opensOver;
    const std::vector<std::string> valueTexts = c.valueTexts(gameFolder());
    ASSERT_FALSE(valueTexts.empty());

    // Nothing chosen at first; later each row opens over the row before
    // it, so a long list is scrolled to show it and every choice is a change.
    s.*c.field = -1;
    std::vector<std::string> shown;
    for (int row = 0; row <= static_cast<int>(valueTexts.size()); ++row) {
        SCOPED_TRACE(testing::Message() << c.label << " row " << row);
        dialog.step({nowhere});
        dialog.click(dialog.control(c.label).pressPoint());
        const std::map<int, std::string> rows = openListRowTexts();
        ASSERT_FALSE(rows.empty()) << "the list " << c.label << " drew no rows";
        const auto text = rows.find(row);
        if (text == rows.end())
            break; // past the last row
        shown.push_back(text->second);

        const auto point = openListRow(row);
        ASSERT_TRUE(point.has_value());
        dialog.click(*point);
        dialog.step({nowhere});
        ASSERT_FALSE(isDropDownOpen()) << "the list stays open after a click on row " << row;
        const std::int32_t stored = s.*c.field;
        EXPECT_EQ(stored, row) << "the value stored is not the row's position";
        ASSERT_TRUE(stored >= 0 && stored < static_cast<std::int32_t>(valueTexts.size()))
            << "row " << row << " (\"" << text->second << "\") stores " << stored << ", no value of the list";
        EXPECT_EQ(text->second, valueTexts[stored])
            << "row " << row << " shows \"" << text->second << "\" but stores " << stored
            << ", which stands for \"" << valueTexts[stored] << "\"";
        EXPECT_EQ(textsDrawnIn(settingsWindowName, dialog.control(c.label)),
                  (std::vector<std::string>{text->second, c.label}))
            << "the closed list after choosing \"" << text->second << "\"";
        if (c.afterChoosing)
            c.afterChoosing(dialog, text->second, gameFolder());
    }
    EXPECT_EQ(shown, valueTexts) << "the rows of " << c.label << ", top to bottom";
}

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Lists, ListTexts,
    testing::Values(
        ListCase{"AspectRatio", aspectRatioLabel, firstRun1920x1080, &GraphicsSettings::aspectRatio,
                 [](const std::filesystem::path&) {
                     return std::vector<std::string>(aspectRatioNames.begin(), aspectRatioNames.end());
                 },
                 offersTheListOf},
        resolutionCase("ResolutionOf4x3", AspectRatio4x3),
        resolutionCase("ResolutionOf16x9", AspectRatio16x9),
        resolutionCase("ResolutionOf16x10", AspectRatio16x10),
        resolutionCase("ResolutionOf5x4", AspectRatio5x4),
        ListCase{"Starfield", starfieldLabel, firstRun1920x1080, &GraphicsSettings::starfield,
                 [](const std::filesystem::path&) {
                     return std::vector<std::string>(starfieldNames.begin(), starfieldNames.end());
                 },
                 nullptr}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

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
