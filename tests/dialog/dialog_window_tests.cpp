// The "Game Settings" dialog of the real program on a virtual display, opened
// with the launcher's Settings button and driven with real mouse input: where
// it opens, what happens to the launcher meanwhile, the files it creates and
// writes, a click before the pointer has moved, and how it looks.
#include "dialog_driver.h"
#include "files.h"
#include "launcher_facts.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>

namespace {

using namespace settings;
using namespace dialogtest;
using namespace testsupport;
using launchertest::buttonColours;
using launchertest::fixtureButtonRect;
using launchertest::screenTimeout;
using testsupport::FrameWatch;

std::filesystem::path gameFolder(const LauncherSession& session)
{
    return gameFolderIn(session.appdataFolder());
}

std::filesystem::path settingsFile(const LauncherSession& session)
{
    return settingsFileIn(session.appdataFolder());
}

// Where a launcher button's middle is on the screen, for a launcher whose
// window stands at `launcher` (also while that window is hidden).
Point buttonMiddle(Point launcher, Slot slot)
{
    const Point middle = fixtureButtonRect(slot).centre();
    return {launcher.x + middle.x, launcher.y + middle.y};
}

// Ends the program through its window's close request; it must end with 0,
// which in a sanitizer build also means LeakSanitizer found nothing.
void closeLauncher(LauncherSession& session)
{
    ASSERT_TRUE(session.x().sendCloseRequest(session.window()));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
}

// --- Opening and closing ----------------------------------------------------------

struct ScreenCase {
    unsigned int width;
    unsigned int height;
    GraphicsSettings firstRun; // what the launcher's first start writes for this screen
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class DialogOpening : public testing::TestWithParam<ScreenCase> {};

TEST_P(DialogOpening, OpensCentredOverTheHiddenLauncherWhichComesBackInPlace)
{
    const ScreenCase& c = GetParam();
    LauncherSession session({.screenWidth = c.width, .screenHeight = c.height, .standIns = true});
    ASSERT_NO_FATAL_FAILURE(session.start());
    const Point launcherAt = session.windowPosition();

    // The launcher alone creates settings.txt but no resolution list.
    ASSERT_TRUE(std::filesystem::exists(settingsFile(session)));
    for (const ListFile& list : defaultListFiles)
        EXPECT_FALSE(std::filesystem::exists(gameFolder(session) / list.name)) << list.name;

    DialogDriver dialog(session, c.firstRun);
    ASSERT_NO_FATAL_FAILURE(dialog.open());

    // Its size, centred, wholly on screen; the launcher is hidden.
    const auto where = dialog.geometry();
    EXPECT_EQ(session.x().title(dialog.window()), dialogFacts.title);
    EXPECT_EQ(where.width, static_cast<unsigned int>(dialogFacts.width));
    EXPECT_EQ(where.height, static_cast<unsigned int>(dialogFacts.height));
    EXPECT_EQ(where.x, (static_cast<int>(c.width) - dialogFacts.width) / 2);
    EXPECT_EQ(where.y, (static_cast<int>(c.height) - dialogFacts.height) / 2);
    EXPECT_TRUE(where.x >= 0 && where.y >= 0 && where.x + dialogFacts.width <= static_cast<int>(c.width)
                && where.y + dialogFacts.height <= static_cast<int>(c.height));
    EXPECT_FALSE(session.geometry().viewable) << "the launcher stays mapped under the dialog";

    // The first opening created the four lists with their default bytes.
    for (const ListFile& list : defaultListFiles)
        EXPECT_EQ(readBytes(gameFolder(session) / list.name), list.content) << list.name;

    // Clicks where Play, Exit and Uninstall stand, and a drag on the
    // launcher's background beside the dialog, reach the dialog or the
    // desktop: the hidden launcher reads no input.
    for (const Slot slot : {playSlot, exitSlot, uninstallSlot})
        dialog.clickScreen(buttonMiddle(launcherAt, slot));
    const Point beside{launcherAt.x + 20, launcherAt.y + 200};
    ASSERT_LT(beside.x, where.x) << "the drag point must lie beside the dialog";
    session.input().mouseMove(beside.x, beside.y);
    session.input().mouseDown();
    session.input().mouseMove(beside.x + 40, beside.y + 30);
    session.input().mouseUp();

    // The close box, with the pointer where the Settings button will be: the
    // launcher comes back where it was, and its pass goes on with Settings
    // under the pointer.
    const Point settingsMiddle = buttonMiddle(launcherAt, settingsSlot);
    session.input().mouseMove(settingsMiddle.x, settingsMiddle.y);
    ASSERT_NO_FATAL_FAILURE(dialog.closeRequest());
    EXPECT_EQ(session.windowPosition().x, launcherAt.x);
    EXPECT_EQ(session.windowPosition().y, launcherAt.y);
    EXPECT_TRUE(session.waitForButton(settingsSlot, buttonColours[settingsSlot][hoverPicture]));
    EXPECT_FALSE(session.x().findWindow(dialogFacts.title)) << "the dialog opened again";
    EXPECT_TRUE(session.running());

    // A second opening in the same run: the same place, the launcher hidden
    // again, and back in place after Cancel.
    ASSERT_NO_FATAL_FAILURE(dialog.open());
    EXPECT_EQ(dialog.geometry().x, where.x);
    EXPECT_EQ(dialog.geometry().y, where.y);
    EXPECT_FALSE(session.geometry().viewable);
    ASSERT_NO_FATAL_FAILURE(dialog.cancel());
    EXPECT_EQ(session.windowPosition().x, launcherAt.x);
    EXPECT_EQ(session.windowPosition().y, launcherAt.y);

    // Exit ends the launcher; once every program it may have started has
    // ended too, no record shows that the clicks under the dialog started none.
    ASSERT_NO_FATAL_FAILURE(session.clickButton(exitSlot));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
    ASSERT_TRUE(session.waitForStartedProgramsToEnd());
    EXPECT_FALSE(session.hasRecord("GameEngine.exe"));
    EXPECT_FALSE(session.hasRecord("unins000.exe"));
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogOpening,
                         testing::Values(ScreenCase{1920, 1080, firstRun1920x1080},
                                         ScreenCase{1024, 768, firstRun1024x768}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             return std::to_string(info.param.width) + "x"
                                    + std::to_string(info.param.height);
                         });

// --- Accept --------------------------------------------------------------------------

struct AcceptCase {
    const char* name;
    std::optional<std::string> fileBefore;    // nothing: the first-run file of a 1920 x 1080 desktop
    std::map<std::string, std::string> lists; // list files present before the opening
    GraphicsSettings shown;                   // what the dialog opens with
    std::function<void(DialogDriver&)> edit;  // what the player does before Accept
    GraphicsSettings saved;                   // what settings.txt then holds
};

void PrintTo(const AcceptCase& c, std::ostream* out) { *out << c.name; }

class DialogAccept : public testing::TestWithParam<AcceptCase> {};

TEST_P(DialogAccept, WritesTheEditedRecordWithCrLfLines)
{
    const AcceptCase& c = GetParam();
    LauncherSession session({.screenWidth = 1920, .screenHeight = 1080});
    if (c.fileBefore)
        writeBytes(settingsFile(session), *c.fileBefore);
    for (const auto& [name, content] : c.lists)
        writeBytes(gameFolder(session) / name, content);
    ASSERT_NO_FATAL_FAILURE(session.start());

    // Held clicks, as a mouse gives them (DialogTaps taps).
    DialogDriver dialog(session, c.shown, Press::held);
    ASSERT_NO_FATAL_FAILURE(dialog.open());
    ASSERT_NO_FATAL_FAILURE(c.edit(dialog));
    ASSERT_NO_FATAL_FAILURE(dialog.accept());

    EXPECT_EQ(readBytes(settingsFile(session)), settingsText(c.saved));
    // List files are read, never rewritten.
    for (const auto& [name, content] : c.lists)
        EXPECT_EQ(readBytes(gameFolder(session) / name), content) << name;
    ASSERT_NO_FATAL_FAILURE(closeLauncher(session));
}

std::size_t area(const Screenshot& shot) { return static_cast<std::size_t>(shot.width()) * shot.height(); }

// True when the closed list `label` shows no item: no text where an item's
// text would start, at the frame's left end.
bool showsNoItem(DialogDriver& dialog, const std::string& label)
{
    const ControlRect& frame = dialog.layout().control(label);
    const auto text =
        dialog.capture({{frame.min.x + 2, frame.min.y + 2}, {frame.min.x + 60, frame.max.y - 2}});
    return text && countPixels(*text, [](Rgb colour) { return nearBlack(colour); }) == 0;
}

// True when a row of the open list is marked: the library's header colour
// is the only blue one in the list (no scrollbar stands in a short list).
bool marksARow(DialogDriver& dialog, const OpenListLayout& list)
{
    // Off the screen, capture has failed the test already.
    const auto shot = dialog.capture(list.rect);
    return shot && countPixels(*shot, [](Rgb colour) { return colour.blue > colour.red + 60; }) > 0;
}

// "5x4" while resolutionSetting is 4, past that list's end: the Resolution
// list shows no item and marks no row when it opens; then its third row.
void chooseFiveByFourThenItsThirdRow(DialogDriver& dialog)
{
    ASSERT_NO_FATAL_FAILURE(dialog.choose("AspectRatio", AspectRatio5x4));
    EXPECT_TRUE(showsNoItem(dialog, "Resolution"));
    const OpenListLayout list = dialog.openList("Resolution");
    ASSERT_TRUE(dialog.listShows(list)) << "the Resolution list did not open";
    EXPECT_FALSE(marksARow(dialog, list));
    ASSERT_NO_FATAL_FAILURE(dialog.pick("Resolution", list, 2));
}

// An aspect ratio outside the four: the AspectRatio list shows no item, and
// no Resolution list stands below it.
void expectNoAspectRatioAndNoResolutionList(DialogDriver& dialog)
{
    EXPECT_TRUE(showsNoItem(dialog, "AspectRatio"));

    // Where a Resolution list's label would end, only the clear colour.
    GraphicsSettings withList = dialog.shown();
    withList.aspectRatio = AspectRatio16x9;
    const ControlRect resolution = measureDialog(withList).control("Resolution");
    const auto label = dialog.capture({{resolution.max.x - 24, resolution.min.y}, resolution.max});
    ASSERT_TRUE(label);
    EXPECT_EQ(countPixels(*label, [](Rgb colour) { return colour == dialogColours.clear; }), area(*label))
        << "something stands where the Resolution list's label would";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogAccept,
    testing::Values(
        // From the first-run 16:9 state, "4x3": the size and the position in
        // the list stay as they were; only the aspect ratio changes.
        AcceptCase{"FourByThreeFromFirstRun",
                   std::nullopt,
                   {},
                   firstRun1920x1080,
                   [](DialogDriver& d) { d.choose("AspectRatio", AspectRatio4x3); },
                   {1280, 720, 0, 1, 1, 1, AspectRatio4x3}},
        // "5x4" while resolutionSetting is 4 (past that list's end), then its
        // third row, read from an edited list file of the same length.
        AcceptCase{"FiveByFourThenARowOfItsFile",
                   settingsText({1920, 1080, 0, 0, 3, 4, AspectRatio16x9}),
                   {{"5x4Resolutions.txt", "320x256\r\n640x512\r\n1280x1000\r\n2560x2048"}},
                   {1920, 1080, 0, 0, 3, 4, AspectRatio16x9},
                   chooseFiveByFourThenItsThirdRow,
                   {1280, 1000, 0, 0, 3, 2, AspectRatio5x4}},
        // An unknown aspect ratio: no Resolution control, and 7 written back.
        AcceptCase{"UnknownAspectRatioKept",
                   settingsText({1600, 900, 1, 0, 2, 3, 7}),
                   {},
                   {1600, 900, 1, 0, 2, 3, 7},
                   [](DialogDriver& d) { expectNoAspectRatioAndNoResolutionList(d); },
                   {1600, 900, 1, 0, 2, 3, 7}},
        // VSync 2 shows a tick; one click stores 0.
        AcceptCase{"VSyncTwoTickedAndClearedByOneClick",
                   settingsText({1280, 720, 2, 1, 1, 1, 1}),
                   {},
                   {1280, 720, 2, 1, 1, 1, 1},
                   [](DialogDriver& d) {
                       EXPECT_TRUE(d.ticked("VSync"));
                       EXPECT_TRUE(d.ticked("Fullscreen"));
                       d.toggle("VSync");
                       EXPECT_TRUE(d.ticked("Fullscreen")) << "a click on VSync changed Fullscreen";
                   },
                   {1280, 720, 0, 1, 1, 1, 1}},
        // Nothing changed: the same values again, now with CR LF line ends.
        AcceptCase{"UnchangedLfFileComesBackWithCrLf",
                   settingsText({2560, 1440, 1, 0, 0, 5, AspectRatio16x9}, LineEnds::lf),
                   {},
                   {2560, 1440, 1, 0, 0, 5, AspectRatio16x9},
                   [](DialogDriver& d) {
                       EXPECT_TRUE(d.ticked("VSync"));
                       EXPECT_FALSE(d.ticked("Fullscreen"));
                   },
                   {2560, 1440, 1, 0, 0, 5, AspectRatio16x9}}),
    [](const testing::TestParamInfo<AcceptCase>& info) { return std::string(info.param.name); });

// --- Closing without Accept ----------------------------------------------------------

enum class Closing { cancel, closeRequest };

void PrintTo(Closing closing, std::ostream* out)
{
    *out << (closing == Closing::cancel ? "Cancel" : "close request");
}

class DialogDiscard : public testing::TestWithParam<Closing> {};

TEST_P(DialogDiscard, LeavesSettingsFileUntouchedAndDropsTheEdits)
{
    // LF line ends: any rewrite would change the bytes.
    const GraphicsSettings stored{1920, 1080, 0, 1, 2, 4, AspectRatio16x9};
    const std::string before = settingsText(stored, LineEnds::lf);
    LauncherSession session({.screenWidth = 1920, .screenHeight = 1080});
    writeBytes(settingsFile(session), before);
    ASSERT_NO_FATAL_FAILURE(session.start());

    DialogDriver dialog(session, stored);
    ASSERT_NO_FATAL_FAILURE(dialog.open());
    ASSERT_NO_FATAL_FAILURE(dialog.toggle("VSync"));
    ASSERT_NO_FATAL_FAILURE(dialog.choose("Starfield Background", StarfieldDisabled));
    if (GetParam() == Closing::cancel)
        ASSERT_NO_FATAL_FAILURE(dialog.cancel());
    else
        ASSERT_NO_FATAL_FAILURE(dialog.closeRequest());
    EXPECT_EQ(readBytes(settingsFile(session)), before);

    // The next opening shows the stored record again.
    DialogDriver again(session, stored);
    ASSERT_NO_FATAL_FAILURE(again.open());
    EXPECT_FALSE(again.ticked("VSync"));
    ASSERT_NO_FATAL_FAILURE(again.cancel());
    EXPECT_EQ(readBytes(settingsFile(session)), before);
    ASSERT_NO_FATAL_FAILURE(closeLauncher(session));
}

INSTANTIATE_TEST_SUITE_P(Ways, DialogDiscard, testing::Values(Closing::cancel, Closing::closeRequest),
                         [](const testing::TestParamInfo<Closing>& info) {
                             return std::string(info.param == Closing::cancel ? "Cancel" : "CloseRequest");
                         });

// --- Taps and the wheel --------------------------------------------------------------

// Taps (press and release back to back, as touchpads, remote desktops and
// assistive tools send them) work everywhere: Settings opens the dialog and
// Cancel closes it every time; a list opens, a row is chosen and Accept saves.
TEST(DialogTaps, TapsOpenAndCloseTheDialogChooseARowAndAccept)
{
    LauncherSession session({.screenWidth = 1920, .screenHeight = 1080});
    ASSERT_NO_FATAL_FAILURE(session.start());
    DialogDriver dialog(session, firstRun1920x1080, Press::tap);
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening);
        ASSERT_NO_FATAL_FAILURE(dialog.open());
        ASSERT_NO_FATAL_FAILURE(dialog.cancel());
    }
    EXPECT_EQ(readBytes(settingsFile(session)), settingsText(firstRun1920x1080));

    ASSERT_NO_FATAL_FAILURE(dialog.open());
    ASSERT_NO_FATAL_FAILURE(dialog.choose("AspectRatio", AspectRatio4x3));
    ASSERT_NO_FATAL_FAILURE(dialog.accept());
    GraphicsSettings saved = firstRun1920x1080;
    saved.aspectRatio = AspectRatio4x3;
    EXPECT_EQ(readBytes(settingsFile(session)), settingsText(saved));
    ASSERT_NO_FATAL_FAILURE(closeLauncher(session));
}

// The entry at `row` of a list file's default text, split into width and height.
std::pair<std::int32_t, std::int32_t> defaultEntry(const ListFile& list, int row)
{
    std::istringstream lines(list.content);
    std::string line;
    for (int index = 0; index <= row; ++index)
        std::getline(lines, line);
    const auto x = line.find('x');
    return {std::stoi(line.substr(0, x)), std::stoi(line.substr(x + 1))};
}

// The wheel scrolls the open list, also after a tap of Ctrl or of Shift in
// the dialog (which the library reads as zoom or sideways scrolling while it
// takes the modifier for held).
class DialogWheel : public testing::TestWithParam<const char*> {};

TEST_P(DialogWheel, NotchesDownScrollTheOpenListAndItsLastShownRowCanBeChosen)
{
    // 4:3 at its first row: the 11-row list opens at its top, 7 rows shown.
    const GraphicsSettings stored{640, 480, 0, 1, 1, 0, AspectRatio4x3};
    LauncherSession session({.screenWidth = 1920, .screenHeight = 1080});
    writeBytes(settingsFile(session), settingsText(stored));
    ASSERT_NO_FATAL_FAILURE(session.start());
    DialogDriver dialog(session, stored, Press::tap);
    ASSERT_NO_FATAL_FAILURE(dialog.open());
    if (*GetParam() != '\0')
        dialog.pressKeys(GetParam());
    const OpenListLayout list = dialog.openList("Resolution");
    ASSERT_TRUE(dialog.listShows(list)) << "the Resolution list did not open";
    ASSERT_FALSE(list.rowPoints.empty());
    ASSERT_EQ(list.rowPoints.begin()->first, 0) << "the list does not open at its top";
    ASSERT_EQ(list.rowPoints.rbegin()->first, 6) << "the list does not show 7 rows";

    // Four notches down: the list scrolls, so its last shown row is past the 7th.
    const auto scrolled = dialog.turnWheel("Resolution", list, 4);
    ASSERT_TRUE(scrolled) << "the open list did not move under the wheel";
    const int last = scrolled->rowPoints.rbegin()->first;
    EXPECT_GT(last, 6) << "after the turn the list shows rows " << scrolled->rowPoints.begin()->first
                       << " to " << last;

    // Choosing that row where the scrolled list shows it saves it.
    ASSERT_NO_FATAL_FAILURE(dialog.pick("Resolution", *scrolled, last));
    ASSERT_NO_FATAL_FAILURE(dialog.accept());
    const auto [width, height] = defaultEntry(defaultListFiles[0], last);
    EXPECT_EQ(readBytes(settingsFile(session)), settingsText({width, height, 0, 1, 1, last, AspectRatio4x3}));
    ASSERT_NO_FATAL_FAILURE(closeLauncher(session));
}

INSTANTIATE_TEST_SUITE_P(AfterKeys, DialogWheel, testing::Values("", "ctrl", "shift"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return *info.param == '\0' ? std::string("NoKey") : std::string(info.param);
                         });

// --- The first click -----------------------------------------------------------------

// The dialog opens under the pointer that pressed Settings; a player who
// clicks at once, the pointer not moved since, clicks the control under it.
// Each case: the control the pointer rests on, settings.txt before, how its
// answer shows (a wait, true when it showed), what else must hold after it,
// and settings.txt at the end.
struct FirstClickCase {
    const char* name;
    const char* control;
    std::string fileBefore;
    const char* answer; // the answer, for the failure message
    std::function<testing::AssertionResult(DialogDriver&)> waitForAnswer;
    std::function<void(DialogDriver&)> afterAnswer;
    GraphicsSettings saved;
};

void PrintTo(const FirstClickCase& c, std::ostream* out) { *out << c.name; }

// What the dialog shows now, for failure messages.
std::string describeDialog(LauncherSession& session, DialogDriver& dialog)
{
    const auto where = session.x().geometry(dialog.window());
    if (!where || !where->viewable)
        return "the dialog has closed";
    std::string text = "the dialog is open at " + std::to_string(where->x) + ", " + std::to_string(where->y);
    for (const char* checkbox : {"VSync", "Fullscreen"})
        text += std::string(", ") + checkbox + (dialog.ticked(checkbox) ? " ticked" : " not ticked");
    return text;
}

// Drags the launcher by its background until its Settings button lies under
// `screenPoint`, then rests the pointer there, the button showing its hover
// picture: the next press there is a press of Settings.
void bringSettingsUnder(LauncherSession& session, Point screenPoint)
{
    const PixelRect button = fixtureButtonRect(settingsSlot);
    ASSERT_NO_FATAL_FAILURE(session.startDrag({150, 300}));
    const Point origin = session.windowPosition();
    const Point grip = session.pointer();
    const Point target{screenPoint.x - button.centre().x, screenPoint.y - button.centre().y};
    session.input().mouseMove(grip.x + target.x - origin.x, grip.y + target.y - origin.y);
    ASSERT_TRUE(session.waitForPosition(target))
        << "the launcher did not follow the drag to " << target.x << ", " << target.y;

    // The release, read before the pointer goes on: moves read in the
    // release's pass would still drag the window. A pass reads every
    // pending event, then draws; the third frame drawn after the release
    // comes from a pass that began after it (as the session waits for input).
    FrameWatch frames(session.display(), session.window());
    session.input().mouseUp();
    ASSERT_TRUE(frames.waitForFrames(3, screenTimeout)) << "the launcher draws no frames";
    session.input().mouseMove(screenPoint.x, screenPoint.y);
    ASSERT_TRUE(session.waitForButton(settingsSlot, buttonColours[settingsSlot][hoverPicture]));
    const Point corner = session.windowPosition();
    ASSERT_TRUE(corner == target) << "the launcher moved on to " << corner.x << ", " << corner.y
                                  << " after the release";
}

class DialogFirstClick : public testing::TestWithParam<FirstClickCase> {};

TEST_P(DialogFirstClick, TheControlUnderThePointerAnswersAClickBeforeAnyMove)
{
    const FirstClickCase& c = GetParam();
    constexpr unsigned int screenWidth = 1920;
    constexpr unsigned int screenHeight = 1080;
    LauncherSession session({.screenWidth = screenWidth, .screenHeight = screenHeight});
    writeBytes(settingsFile(session), c.fileBefore);
    ASSERT_NO_FATAL_FAILURE(session.start());
    DialogDriver dialog(session, firstRun1920x1080);

    // Where the dialog will open (centred, as DialogOpening checks) and the
    // screen point that will then lie on the control: the launcher is moved
    // so that its Settings button lies there.
    const Point dialogAt{(static_cast<int>(screenWidth) - dialogFacts.width) / 2,
                         (static_cast<int>(screenHeight) - dialogFacts.height) / 2};
    // The point: the middle of a square at the control's left end (a
    // checkbox's box, the inside of a button).
    const ControlRect& control = dialog.layout().control(c.control);
    const float half = (control.max.y - control.min.y) / 2;
    const sf::Vector2i inDialog{static_cast<int>(control.min.x + half),
                                static_cast<int>(control.min.y + half)};
    const Point pressAt{dialogAt.x + inDialog.x, dialogAt.y + inDialog.y};
    ASSERT_NO_FATAL_FAILURE(bringSettingsUnder(session, pressAt));

    // Settings is tapped there; the dialog opens under the resting pointer.
    session.input().click();
    ASSERT_NO_FATAL_FAILURE(dialog.waitUntilShown());
    const auto where = dialog.geometry();
    ASSERT_TRUE(where.x == dialogAt.x && where.y == dialogAt.y)
        << "the dialog opened at " << where.x << ", " << where.y << ", not at " << dialogAt.x << ", "
        << dialogAt.y;
    const Point pointer = session.pointer();
    ASSERT_TRUE(pointer == pressAt) << "the pointer moved to " << pointer.x << ", " << pointer.y;

    // The click, with no move before it.
    session.input().click();
    ASSERT_TRUE(c.waitForAnswer(dialog))
        << c.control << " under the pointer (dialog point " << inDialog.x << ", " << inDialog.y
        << ") did not answer a click right after the dialog opened: " << c.answer << " never showed; "
        << describeDialog(session, dialog);
    ASSERT_NO_FATAL_FAILURE(c.afterAnswer(dialog));
    EXPECT_EQ(readBytes(settingsFile(session)), settingsText(c.saved));
    ASSERT_NO_FATAL_FAILURE(closeLauncher(session));
}

// `s` with VSync on.
GraphicsSettings withVSync(GraphicsSettings s)
{
    s.antialiasing = 1;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DialogFirstClick,
    testing::Values(
        // The checkbox ticks; Fullscreen keeps its tick and the rest of the
        // record stays, as Accept then shows.
        FirstClickCase{"VSync", "VSync", settingsText(firstRun1920x1080), "a tick in VSync",
                       [](DialogDriver& d) { return d.waitForTick("VSync", true); },
                       [](DialogDriver& d) {
                           EXPECT_TRUE(d.ticked("Fullscreen")) << "the click changed Fullscreen";
                           ASSERT_NO_FATAL_FAILURE(d.accept());
                       },
                       withVSync(firstRun1920x1080)},
        // Accept closes the dialog and saves the record as it opened, the
        // LF file coming back with CR LF.
        FirstClickCase{"Accept", "Accept", settingsText(firstRun1920x1080, LineEnds::lf),
                       "the dialog closing",
                       [](DialogDriver& d) {
                           if (d.waitUntilClosed())
                               return testing::AssertionSuccess();
                           return testing::AssertionFailure() << d.describeWindows();
                       },
                       [](DialogDriver&) {}, firstRun1920x1080}),
    [](const testing::TestParamInfo<FirstClickCase>& info) { return std::string(info.param.name); });

// --- Keys ---------------------------------------------------------------------------

// The dialog has no use for keys, but modifiers and shortcuts pressed while
// it is open, switching away with Alt+Tab included, leave it running and
// answering: each opening still closes with Cancel, and the program ends
// with 0.
TEST(DialogKeys, ModifiersAndShortcutsLeaveTheDialogAnswering)
{
    LauncherSession session({.screenWidth = 1920, .screenHeight = 1080});
    ASSERT_NO_FATAL_FAILURE(session.start());
    DialogDriver dialog(session, firstRun1920x1080, Press::tap);
    for (const char* keys : {"ctrl", "shift", "alt", "alt+Tab", "ctrl+a", "super"}) {
        SCOPED_TRACE(keys);
        ASSERT_NO_FATAL_FAILURE(dialog.open());
        dialog.pressKeys(keys);
        ASSERT_NO_FATAL_FAILURE(dialog.cancel()) << session.launcherOutput();
        ASSERT_TRUE(session.running()) << session.launcherOutput();
    }
    EXPECT_EQ(readBytes(settingsFile(session)), settingsText(firstRun1920x1080));
    ASSERT_NO_FATAL_FAILURE(closeLauncher(session));
}

// --- Look ---------------------------------------------------------------------------

TEST(DialogLook, ClearColourGreyTitleBarDarkTextAndLightGreyOpenList)
{
    // A 1024 x 768 desktop starts on 4:3, whose list is the longest.
    LauncherSession session({.screenWidth = 1024, .screenHeight = 768});
    ASSERT_NO_FATAL_FAILURE(session.start());
    DialogDriver dialog(session, firstRun1024x768);
    ASSERT_NO_FATAL_FAILURE(dialog.open());
    const OpenListLayout list = dialog.openList("Resolution");
    ASSERT_TRUE(dialog.listShows(list)) << "the Resolution list did not open";
    // The pointer leaves the list alone, so no row is highlighted by it.
    const Point away = dialog.toScreen({dialogFacts.width - 10, dialogFacts.height - 10});
    session.input().mouseMove(away.x, away.y);

    const auto& layout = dialog.layout();
    const auto isBlack = [](Rgb colour) { return nearBlack(colour); };

    // The clear colour right of and below the "Settings" window.
    const ImVec2 farCorner{static_cast<float>(dialogFacts.width), static_cast<float>(dialogFacts.height)};
    const ControlRect right{{layout.settingsWindow.max.x + 2, 0}, farCorner};
    const ControlRect below{{0, layout.settingsWindow.max.y + 2}, farCorner};
    for (const ControlRect& rect : {right, below}) {
        const auto shot = dialog.capture(rect);
        ASSERT_TRUE(shot);
        EXPECT_EQ(countPixels(*shot, [](Rgb colour) { return colour == dialogColours.clear; }), area(*shot))
            << "beside the window at " << rect.min.x << ", " << rect.min.y;
    }

    // The title bar: mid-grey with the black title in it.
    const auto bar = dialog.capture(layout.titleBar);
    ASSERT_TRUE(bar);
    EXPECT_GT(countPixels(*bar, [](Rgb colour) { return near(colour, dialogColours.titleBar); }) * 10,
              area(*bar) * 8)
        << "the title bar is not mostly mid-grey";
    EXPECT_GT(countPixels(*bar, isBlack), 20u) << "no black title";

    // The labels right of the lists, clear of the open list: black text on
    // the clear colour. A label ends at its control's right end.
    for (const char* label : {"AspectRatio", "Resolution", "Starfield Background"}) {
        const ControlRect& control = layout.control(label);
        ASSERT_GT(control.max.x - 24, list.rect.max.x) << label << " lies under the open list";
        const auto end = dialog.capture({{control.max.x - 24, control.min.y}, control.max});
        ASSERT_TRUE(end);
        EXPECT_GT(countPixels(*end, isBlack), 10u) << "no black text at the end of " << label;
        EXPECT_GT(countPixels(*end, [](Rgb colour) { return colour == dialogColours.clear; }), area(*end) / 2)
            << label << " does not stand on the clear colour";
    }

    // The closed lists' frames: a neutral grey of the older palette that
    // the context starts from (1.86's own dark palette is blue), seen in the
    // frame's top-left corner, inside the padding around its text.
    for (const char* label : {"AspectRatio", "Starfield Background"}) {
        const ControlRect& control = layout.control(label);
        const ImVec2 inFrame{control.min.x + 2, control.min.y + 1};
        const auto spot = dialog.capture({inFrame, {inFrame.x + 1, inFrame.y + 1}});
        ASSERT_TRUE(spot);
        const Rgb frame = spot->at(spot->left(), spot->top());
        EXPECT_TRUE(near(frame, Rgb{frame.red, frame.red, frame.red}, 3) && frame != dialogColours.clear)
            << label << " frame shows " << toString(frame);
    }

    // The open list: light grey, with black rows of text.
    EXPECT_TRUE(dialog.listShows(list)) << "the open list is not mostly light grey";
    const auto open = dialog.capture(list.rect);
    ASSERT_TRUE(open);
    EXPECT_GT(countPixels(*open, isBlack), 100u) << "no black row text in the open list";

    ASSERT_NO_FATAL_FAILURE(dialog.closeRequest());
    ASSERT_NO_FATAL_FAILURE(closeLauncher(session));
}

} // namespace
