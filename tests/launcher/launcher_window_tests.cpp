// The real launcher program on a virtual display, driven by real mouse and
// keyboard input: its window, its settings file, its buttons and what they
// start, the window drag, and how it ends; the program without a user folder
// to keep its settings in, and without a display.
#include "dialog_driver.h"
#include "files.h"
#include "launcher_facts.h"
#include "launcher_session.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace testsupport {

// Readable test names in ctest's listing.
void PrintTo(MouseButton button, std::ostream* out) { *out << "mouse button " << static_cast<int>(button); }

} // namespace testsupport

namespace {

using namespace launchertest;
using namespace testsupport;

// --- Window and first start ------------------------------------------------------

struct FirstStartCase {
    unsigned int screenWidth;
    unsigned int screenHeight;
    settings::GraphicsSettings firstRun; // what settings.txt then holds
};

void PrintTo(const FirstStartCase& c, std::ostream* out) { *out << c.screenWidth << "x" << c.screenHeight; }

class LauncherFirstStart : public testing::TestWithParam<FirstStartCase> {};

TEST_P(LauncherFirstStart, OpensCentredBorderlessWindowAndWritesFirstRunSettings)
{
    const FirstStartCase& c = GetParam();
    LauncherSession session({c.screenWidth, c.screenHeight});
    ASSERT_NO_FATAL_FAILURE(session.start());

    // Its size, centred, wholly on screen, titled, no decorations asked for.
    const auto where = session.geometry();
    EXPECT_EQ(where.width, static_cast<unsigned int>(launcherFacts.width));
    EXPECT_EQ(where.height, static_cast<unsigned int>(launcherFacts.height));
    EXPECT_EQ(where.x, (static_cast<int>(c.screenWidth) - launcherFacts.width) / 2);
    EXPECT_EQ(where.y, (static_cast<int>(c.screenHeight) - launcherFacts.height) / 2);
    EXPECT_TRUE(where.viewable);
    EXPECT_EQ(session.x().title(session.window()), launcherFacts.title);
    const std::vector<long> hints = session.x().property32(session.window(), "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 3u) << "no Motif hints: decorations were not refused";
    EXPECT_NE(hints[0] & 2, 0) << "the hints do not cover decorations";
    EXPECT_EQ(hints[2], 0) << "decorations requested";

    // Every button shows its normal picture at half size in its place: the
    // pixels just right of and below each area are background.
    for (int slot = 0; slot < slotCount; ++slot) {
        EXPECT_TRUE(session.buttonShows(Slot(slot), buttonColours[slot][normalPicture]))
            << session.describeButton(Slot(slot));
        const PixelRect button = fixtureButtonRect(Slot(slot));
        const Point outside = session.toScreen({button.left + button.width, button.top + button.height});
        EXPECT_EQ(session.x().pixel(outside.x, outside.y), backgroundColour) << "slot " << slot;
    }

    // The settings file exists with the first-run values for this screen.
    EXPECT_EQ(readBytes(settingsFileIn(session.appdataFolder())), settingsText(c.firstRun));

    // A close request ends the program with 0.
    ASSERT_TRUE(session.x().sendCloseRequest(session.window()));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
}

INSTANTIATE_TEST_SUITE_P(Screens, LauncherFirstStart,
                         testing::Values(FirstStartCase{1920, 1080, firstRun1920x1080},
                                         FirstStartCase{1024, 768, firstRun1024x768},
                                         FirstStartCase{1280, 1024, firstRun1280x1024}),
                         [](const testing::TestParamInfo<FirstStartCase>& info) {
                             return std::to_string(info.param.screenWidth) + "x"
                                    + std::to_string(info.param.screenHeight);
                         });

// --- What each button starts -------------------------------------------------------

// A button tapped (pressed and released back to back, as touchpads, remote
// desktops and assistive tools send them, so both may be read in one pass)
// ends the launcher with 0 and starts its program, or nothing, every time.
struct ActionCase {
    const char* name;
    Slot slot;
    bool standIns;       // GameEngine.exe and unins000.exe lie in the working directory
    const char* started; // the stand-in that the button starts, or nothing
};

void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.name; }

class LauncherButtonAction : public testing::TestWithParam<ActionCase> {};

TEST_P(LauncherButtonAction, EveryTapEndsWithZeroAndStartsOnlyItsProgram)
{
    // Three launches each: a tap read in one pass must click every time, not
    // now and then.
    const ActionCase& c = GetParam();
    for (int repetition = 0; repetition < 3; ++repetition) {
        SCOPED_TRACE(testing::Message() << "repetition " << repetition);
        LauncherSession session({.standIns = c.standIns});
        ASSERT_NO_FATAL_FAILURE(session.start());
        ASSERT_NO_FATAL_FAILURE(session.tapButton(c.slot));

        ASSERT_EQ(session.waitForExit(), 0)
            << "the tap did not end the launcher; " << session.describeButton(c.slot) << "; output:\n"
            << session.launcherOutput();
        ASSERT_TRUE(session.waitForStartedProgramsToEnd());

        // The started program got an empty command line, the working
        // directory, only the standard descriptors and the same APPDATA.
        for (const std::string program : {"GameEngine.exe", "unins000.exe"}) {
            const auto record = session.record(program);
            if (c.started == nullptr || program != c.started) {
                EXPECT_FALSE(record) << program << " was started";
                continue;
            }
            ASSERT_TRUE(record) << program << " was not started; launcher output:\n"
                                << session.launcherOutput();
            EXPECT_EQ(record->at("argc"), "1");
            EXPECT_EQ(record->at("argv0"), "");
            EXPECT_EQ(std::filesystem::path(record->at("cwd")), session.workFolder());
            EXPECT_EQ(record->at("fds"), "0 1 2");
            EXPECT_EQ(record->at("appdata"), session.appdataFolder().string());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, LauncherButtonAction,
                         testing::Values(ActionCase{"Play", playSlot, true, "GameEngine.exe"},
                                         ActionCase{"Uninstall", uninstallSlot, true, "unins000.exe"},
                                         ActionCase{"Exit", exitSlot, true, nullptr},
                                         ActionCase{"PlayWithoutTheGameProgram", playSlot, false, nullptr}),
                         [](const testing::TestParamInfo<ActionCase>& info) {
                             return std::string(info.param.name);
                         });

// --- Button pictures and clicks ----------------------------------------------------

TEST(LauncherButtons, HoverAndPressedPicturesFollowTheMouse)
{
    LauncherSession session({.standIns = true});
    ASSERT_NO_FATAL_FAILURE(session.start());

    // Each button in turn: hover, then held, while the others stay normal.
    for (const Slot slot : {playSlot, settingsSlot, exitSlot, uninstallSlot}) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        ASSERT_NO_FATAL_FAILURE(session.hoverButton(slot));
        for (const Slot other : {playSlot, settingsSlot, exitSlot, uninstallSlot}) {
            if (other != slot) {
                EXPECT_TRUE(session.buttonShows(other, buttonColours[other][normalPicture]))
                    << session.describeButton(other);
            }
        }
    }
    ASSERT_NO_FATAL_FAILURE(session.pressButton(settingsSlot));

    // Held while moving from button to button: the one under the pointer
    // shows its pressed picture, the one left behind its normal picture.
    for (const Slot slot : {playSlot, settingsSlot, uninstallSlot}) {
        SCOPED_TRACE(testing::Message() << "held over slot " << slot);
        const Point centre = session.buttonCentre(slot);
        session.input().mouseMove(centre.x, centre.y);
        EXPECT_TRUE(session.waitForButton(slot, buttonColours[slot][pressedPicture]));
        for (const Slot other : {playSlot, settingsSlot, exitSlot, uninstallSlot}) {
            if (other != slot) {
                EXPECT_TRUE(session.buttonShows(other, buttonColours[other][normalPicture]))
                    << session.describeButton(other);
            }
        }
    }

    // Released over Exit: the program ends, and nothing was started.
    const Point exitCentre = session.buttonCentre(exitSlot);
    session.input().mouseMove(exitCentre.x, exitCentre.y);
    ASSERT_TRUE(session.waitForButton(exitSlot, buttonColours[exitSlot][pressedPicture]));
    session.input().mouseUp();
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
    ASSERT_TRUE(session.waitForStartedProgramsToEnd());
    EXPECT_FALSE(session.hasRecord("GameEngine.exe"));
    EXPECT_FALSE(session.hasRecord("unins000.exe"));
}

TEST(LauncherButtons, ReleaseOverAnotherButtonClicksThatOne)
{
    LauncherSession session({.standIns = true});
    ASSERT_NO_FATAL_FAILURE(session.start());
    ASSERT_NO_FATAL_FAILURE(session.pressButton(playSlot));

    // Held from Play over to Uninstall, and released there.
    const Point target = session.buttonCentre(uninstallSlot);
    session.input().mouseMove(target.x, target.y);
    ASSERT_TRUE(session.waitForButton(uninstallSlot, buttonColours[uninstallSlot][pressedPicture]));
    EXPECT_TRUE(session.buttonShows(playSlot, buttonColours[playSlot][normalPicture]))
        << session.describeButton(playSlot);
    session.input().mouseUp();

    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
    ASSERT_TRUE(session.waitForStartedProgramsToEnd());
    EXPECT_TRUE(session.hasRecord("unins000.exe"));
    EXPECT_FALSE(session.hasRecord("GameEngine.exe"));
}

class LauncherMouseButtons : public testing::TestWithParam<MouseButton> {};

TEST_P(LauncherMouseButtons, AnyMouseButtonPressesAndClicks)
{
    LauncherSession session;
    ASSERT_NO_FATAL_FAILURE(session.start());
    ASSERT_NO_FATAL_FAILURE(session.clickButton(exitSlot, GetParam()));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
}

INSTANTIATE_TEST_SUITE_P(Buttons, LauncherMouseButtons,
                         testing::Values(MouseButton::left, MouseButton::middle, MouseButton::right),
                         [](const testing::TestParamInfo<MouseButton>& info) {
                             return std::string(info.param == MouseButton::left     ? "Left"
                                                : info.param == MouseButton::middle ? "Middle"
                                                                                    : "Right");
                         });

TEST(LauncherButtons, MissingNormalPictureMakesTheButtonInvisibleAndUnclickable)
{
    LauncherSession session({.standIns = true});
    std::filesystem::remove(session.workFolder() / buttonFacts[playSlot].pictures[normalPicture]);
    ASSERT_NO_FATAL_FAILURE(session.start());
    EXPECT_TRUE(session.buttonShows(playSlot, backgroundColour)) << session.describeButton(playSlot);

    // A press where Play would be is a press on the background: it drags.
    ASSERT_NO_FATAL_FAILURE(session.startDrag(fixtureButtonRect(playSlot).centre()));
    EXPECT_TRUE(session.buttonShows(playSlot, backgroundColour)) << session.describeButton(playSlot);

    // Released there: no click.
    session.input().mouseUp();
    ASSERT_NO_FATAL_FAILURE(session.moveOntoButtonAfterRelease(exitSlot));
    EXPECT_TRUE(session.running());
    EXPECT_FALSE(session.hasRecord("GameEngine.exe"));

    ASSERT_NO_FATAL_FAILURE(session.tapButton(exitSlot));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
    ASSERT_TRUE(session.waitForStartedProgramsToEnd());
    EXPECT_FALSE(session.hasRecord("GameEngine.exe"));
}

TEST(LauncherButtons, MissingHoverPictureKeepsTheButtonClickable)
{
    LauncherSession session({.standIns = true});
    std::filesystem::remove(session.workFolder() / buttonFacts[playSlot].pictures[hoverPicture]);
    ASSERT_NO_FATAL_FAILURE(session.start());

    // Held until the pressed picture shows: without a hover picture, that is
    // the one sign on screen that the button was reached.
    ASSERT_NO_FATAL_FAILURE(session.clickButton(playSlot));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
    ASSERT_TRUE(session.waitForStartedProgramsToEnd());
    EXPECT_TRUE(session.hasRecord("GameEngine.exe"));
    EXPECT_FALSE(session.hasRecord("unins000.exe"));
}

// --- Taps ----------------------------------------------------------------------------

TEST(LauncherTaps, ARightButtonTapClicksToo)
{
    LauncherSession session;
    ASSERT_NO_FATAL_FAILURE(session.start());
    ASSERT_NO_FATAL_FAILURE(session.tapButton(exitSlot, MouseButton::right));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
}

// --- Window drag ---------------------------------------------------------------------

TEST(LauncherDrag, BackgroundDragMovesTheWindowByTheCursorTravelUntilRelease)
{
    // Moves read in the release's batch still drag, so the walk onto
    // Uninstall may carry the window up to another 417 px right: on 1920 x
    // 1080 the button stays on the screen even then (on 1280 x 1024 it would
    // leave it).
    LauncherSession session({1920, 1080});
    ASSERT_NO_FATAL_FAILURE(session.start());
    // Travel in any direction, measured from where the live drag stands;
    // released, the pointer goes onto Uninstall.
    const Point travels[] = {{40, 25}, {-70, 30}, {-5, -90}, {200, 10}};
    ASSERT_NO_FATAL_FAILURE(session.dragThrough({150, 300}, travels, uninstallSlot));

    // Released: the window stays put while the pointer goes elsewhere.
    const Point rest = session.windowPosition();
    ASSERT_NO_FATAL_FAILURE(session.hoverButton(playSlot));
    const Point away = session.toScreen({50, 400});
    session.input().mouseMove(away.x, away.y);
    ASSERT_NO_FATAL_FAILURE(session.hoverButton(settingsSlot));
    EXPECT_EQ(session.windowPosition().x, rest.x);
    EXPECT_EQ(session.windowPosition().y, rest.y);
}

TEST(LauncherDrag, EveryStepOfARepeatedDragIsFollowedExactly)
{
    // Ten drags of five (12, 8) steps each; every step must move the window
    // by exactly the step, none of it lost between frames.
    LauncherSession session({1920, 1080});
    ASSERT_NO_FATAL_FAILURE(session.start());
    for (int repetition = 0; repetition < 10; ++repetition) {
        SCOPED_TRACE(testing::Message() << "repetition " << repetition);
        ASSERT_NO_FATAL_FAILURE(session.startDrag({100, 100}));
        const Point start = session.windowPosition();
        const Point pointer = session.pointer();
        for (int step = 1; step <= 5; ++step) {
            session.input().mouseMove(pointer.x + 12 * step, pointer.y + 8 * step);
            ASSERT_TRUE(session.waitForPosition({start.x + 12 * step, start.y + 8 * step}, 3s))
                << "step " << step << ": window at " << session.windowPosition().x - start.x << ", "
                << session.windowPosition().y - start.y << " from the start, expected " << 12 * step << ", "
                << 8 * step;
        }
        session.input().mouseUp();
    }
}

TEST(LauncherDrag, PressOnAButtonDragsOnlyFromTheFirstPassOutsideAllButtons)
{
    LauncherSession session;
    ASSERT_NO_FATAL_FAILURE(session.start());
    const Point start = session.windowPosition();
    ASSERT_NO_FATAL_FAILURE(session.pressButton(playSlot));

    // Off the button, still held: Play turns normal and the window stays.
    const Point off = session.toScreen({322, 101});
    session.input().mouseMove(off.x, off.y);
    ASSERT_TRUE(session.waitForButton(playSlot, buttonColours[playSlot][normalPicture]));
    EXPECT_EQ(session.windowPosition().x, start.x);
    EXPECT_EQ(session.windowPosition().y, start.y);

    // From there on, the window follows the travel since that pass.
    session.input().mouseMove(off.x + 30, off.y + 20);
    EXPECT_TRUE(session.waitForPosition({start.x + 30, start.y + 20}))
        << "window at " << session.windowPosition().x - start.x << ", "
        << session.windowPosition().y - start.y << " from the start";
    session.input().mouseUp();

    // Released off the buttons: nothing was clicked.
    ASSERT_NO_FATAL_FAILURE(session.moveOntoButtonAfterRelease(settingsSlot));
    EXPECT_TRUE(session.running());
}

// --- How it ends -------------------------------------------------------------------

TEST(LauncherEnd, EscapeIsIgnoredAndTheCloseRequestEndsWithZero)
{
    LauncherSession session;
    ASSERT_NO_FATAL_FAILURE(session.start());

    // Keys go to the window under the pointer (there is no window manager).
    ASSERT_NO_FATAL_FAILURE(session.hoverButton(playSlot));
    session.input().key("Escape");
    session.input().key("alt+F4");
    // Events are handled in order: once a later move shows, the keys were read.
    ASSERT_NO_FATAL_FAILURE(session.hoverButton(exitSlot));
    EXPECT_TRUE(session.running());
    EXPECT_TRUE(session.geometry().viewable);

    ASSERT_TRUE(session.x().sendCloseRequest(session.window()));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
}

// --- Without a user folder ----------------------------------------------------------

// With none of APPDATA, XDG_CONFIG_HOME and HOME to put the user folder under
// (a service, a stripped environment), the program runs as usual but keeps
// nothing: the launcher shows, the dialog opens with the first-run values and
// closes on Accept, Exit ends the program with 0, and neither its working
// directory (the game's own folder) nor its temporary folder gains a file.
struct NoUserFolderCase {
    const char* name;
    std::map<std::string, std::string> environment; // variables set, to empty values
    std::vector<std::string> unset;                 // variables left out
};

void PrintTo(const NoUserFolderCase& c, std::ostream* out) { *out << c.name; }

// Every path under `folder`, relative to it, its folders' contents included.
std::set<std::string> entriesUnder(const std::filesystem::path& folder)
{
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        entries.insert(std::filesystem::relative(entry.path(), folder).string());
    return entries;
}

// What `after` holds that `before` does not.
std::vector<std::string> added(const std::set<std::string>& before, const std::set<std::string>& after)
{
    std::vector<std::string> names;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(names));
    return names;
}

class LauncherWithoutUserFolder : public testing::TestWithParam<NoUserFolderCase> {};

TEST_P(LauncherWithoutUserFolder, ShowsTheDialogAndWritesNoSettingsAnywhere)
{
    const NoUserFolderCase& c = GetParam();
    TemporaryFolder temporary("quorvel-tmpdir-");
    LauncherSession::Options options{.environment = c.environment, .unsetEnvironment = c.unset};
    options.environment["TMPDIR"] = temporary.path().string();
    LauncherSession session(options);
    const std::set<std::string> before = entriesUnder(session.workFolder());

    ASSERT_NO_FATAL_FAILURE(session.start());
    dialogtest::DialogDriver dialog(session, firstRun1280x1024);
    ASSERT_NO_FATAL_FAILURE(dialog.open());
    // The record is the first-run one, although it could not be written.
    EXPECT_TRUE(dialog.ticked("Fullscreen"));
    ASSERT_NO_FATAL_FAILURE(dialog.accept());
    ASSERT_NO_FATAL_FAILURE(session.tapButton(exitSlot));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();

    // New in the working directory: only the program's output, which the
    // session captures there, and the window-layout file that the GUI library
    // writes there whenever a dialog ran, wherever the settings go.
    const std::vector<std::string> expected{"imgui.ini", "launcher-output.txt"};
    EXPECT_EQ(added(before, entriesUnder(session.workFolder())), expected)
        << "files written into the working directory";
    EXPECT_EQ(folderEntries(temporary.path()), std::vector<std::string>{})
        << "files written into the temporary folder";
}

INSTANTIATE_TEST_SUITE_P(
    Environments, LauncherWithoutUserFolder,
    testing::Values(NoUserFolderCase{"Unset", {}, {"APPDATA", "XDG_CONFIG_HOME", "HOME"}},
                    NoUserFolderCase{"Empty", {{"APPDATA", ""}, {"XDG_CONFIG_HOME", ""}, {"HOME", ""}}, {}}),
    [](const testing::TestParamInfo<NoUserFolderCase>& info) { return std::string(info.param.name); });

// --- Without a display -------------------------------------------------------------

// With no display to open its window on, the program says so in one line on
// the standard error and exits with 1: no abort, and nothing written.
struct NoDisplayCase {
    const char* name;
    std::optional<std::string> display; // DISPLAY's value; nothing: unset
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class LauncherWithoutDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(LauncherWithoutDisplay, SaysSoInOneLineAndExitsWithOne)
{
    const NoDisplayCase& c = GetParam();
    testsupport::TemporaryFolder work("quorvel-nodisplay-");
    testsupport::ProcessOptions options;
    options.program = launcherProgram();
    options.workingDirectory = work.path();
    options.environment["APPDATA"] = (work.path() / "appdata").string();
    if (c.display)
        options.environment["DISPLAY"] = *c.display;
    else
        options.unsetEnvironment = {"DISPLAY"};
    options.outputFile = work.path() / "output.txt";
    options.errorFile = work.path() / "error.txt";

    EXPECT_EQ(testsupport::runProgram(options, exitTimeout), 1);
    const std::string error = readBytes(options.errorFile).value_or("");
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_TRUE(error.ends_with("\n")) << error;
    EXPECT_NE(error.find("cannot open the display"), std::string::npos) << error;
    EXPECT_EQ(readBytes(options.outputFile), "");
    EXPECT_FALSE(std::filesystem::exists(work.path() / "appdata")) << "settings were written";
}

INSTANTIATE_TEST_SUITE_P(Displays, LauncherWithoutDisplay,
                         testing::Values(NoDisplayCase{"Unset", std::nullopt}, NoDisplayCase{"Empty", ""},
                                         // A display number no test server takes (they count up from 0).
                                         NoDisplayCase{"NoServerThere", ":9999"}),
                         [](const testing::TestParamInfo<NoDisplayCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
