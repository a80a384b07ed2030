// The Windows program from its zip, end to end under Wine on a virtual
// display with a window manager: its window, the settings dialog (centred by
// its outer rectangle as Windows programs see it) and settings.txt under
// APPDATA, and the buttons that start a program or end the launcher, also
// from an install folder whose name is outside the ANSI code page.
#include "wine_player_steps.h"
#include "wine_session.h"

#include "dialog_layout.h"
#include "files.h"
#include "launcher_facts.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using namespace settings;
using namespace testsupport;
using winetest::holdClickButton;
using winetest::holdClickControl;
using winetest::Install;
using winetest::WindowRect;
using winetest::WineLauncherSession;

// How far a window's outer rectangle lies from the screen's centre.
double offCentreX(const WindowRect& r) { return r.left - (r.screenWidth - (r.right - r.left)) / 2.0; }
double offCentreY(const WindowRect& r) { return r.top - (r.screenHeight - (r.bottom - r.top)) / 2.0; }

std::string describe(const WindowRect& r)
{
    return std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top) + " at "
           + std::to_string(r.left) + ", " + std::to_string(r.top) + " on " + std::to_string(r.screenWidth)
           + " x " + std::to_string(r.screenHeight);
}

TEST(WineLauncher, OpensCentredWritesTheFirstRunSettingsAndExitEndsWithZero)
{
    WineLauncherSession session;
    ASSERT_NO_FATAL_FAILURE(session.start());

    const auto where = session.geometry(session.launcherWindow());
    ASSERT_TRUE(where);
    EXPECT_EQ(where->width, static_cast<unsigned int>(launcherFacts.width));
    EXPECT_EQ(where->height, static_cast<unsigned int>(launcherFacts.height));
    EXPECT_EQ(where->x, (1280 - launcherFacts.width) / 2);
    EXPECT_EQ(where->y, (1024 - launcherFacts.height) / 2);
    EXPECT_EQ(readBytes(settingsFileIn(session.appdataFolder())), settingsText(firstRun1280x1024));

    // As Windows programs see it: no frame, exactly centred.
    const auto rect = session.windowRect(launcherFacts.title);
    ASSERT_TRUE(rect) << "no window rectangle for the launcher";
    EXPECT_EQ(rect->right - rect->left, launcherFacts.width) << describe(*rect);
    EXPECT_EQ(rect->bottom - rect->top, launcherFacts.height) << describe(*rect);
    EXPECT_EQ(offCentreX(*rect), rect->screenWidth % 2 == 0 ? 0.0 : -0.5) << describe(*rect);
    EXPECT_EQ(offCentreY(*rect), rect->screenHeight % 2 == 0 ? 0.0 : -0.5) << describe(*rect);

    // Exit: the launcher ends with 0 and starts nothing.
    ASSERT_TRUE(holdClickButton(session, exitSlot));
    EXPECT_EQ(session.waitForExit(), 0) << session.output();
    EXPECT_FALSE(session.hasRecord("GameEngine.exe"));
    EXPECT_FALSE(session.hasRecord("unins000.exe"));
}

TEST(WineLauncher, SettingsOpensTheDialogAndAcceptWritesSettingsTxt)
{
    const DialogLayout layout = measureDialog(firstRun1280x1024);
    WineLauncherSession session;
    ASSERT_NO_FATAL_FAILURE(session.start());

    XWindowId dialog = 0;
    ASSERT_TRUE(winetest::openDialog(session, dialog));
    const auto where = session.geometry(dialog);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->width, static_cast<unsigned int>(dialogFacts.width));
    EXPECT_EQ(where->height, static_cast<unsigned int>(dialogFacts.height));
    EXPECT_TRUE(session.waitUntilHidden(session.launcherWindow())) << "the launcher stays on screen";

    // As Windows programs see it: a frame around the drawing area, and the
    // whole centred within a pixel.
    const auto rect = session.windowRect(dialogFacts.title);
    ASSERT_TRUE(rect) << "no window rectangle for the dialog";
    EXPECT_GT(rect->right - rect->left, dialogFacts.width) << describe(*rect);
    EXPECT_GT(rect->bottom - rect->top, dialogFacts.height) << describe(*rect);
    EXPECT_LE(std::abs(offCentreX(*rect)), 1.0) << describe(*rect);
    EXPECT_LE(std::abs(offCentreY(*rect)), 1.0) << describe(*rect);

    // VSync switched on once the dialog shows its controls, its tick seen
    // before the pointer moves on (the release would land on Accept
    // otherwise), then Accept: the file holds the change.
    ASSERT_TRUE(winetest::waitForSettledDialog(session, dialog, layout).settled)
        << "the dialog does not show its controls";
    ASSERT_TRUE(winetest::toggleCheckbox(session, dialog, layout.control("VSync"))) << "VSync shows no tick";
    ASSERT_TRUE(holdClickControl(session, dialog, layout.control("Accept")));
    EXPECT_TRUE(session.waitUntilHidden(dialog)) << "the dialog stays open after Accept";
    const auto back = session.waitForStillWindow(launcherFacts.title);
    ASSERT_TRUE(back) << "the launcher does not come back: " << back.seen;

    GraphicsSettings accepted = firstRun1280x1024;
    accepted.antialiasing = 1;
    EXPECT_EQ(readBytes(settingsFileIn(session.appdataFolder())), settingsText(accepted));

    ASSERT_TRUE(holdClickButton(session, exitSlot));
    EXPECT_EQ(session.waitForExit(), 0) << session.output();
}

struct StartCase {
    const char* name;
    Slot button;
    const char* program; ///< the stand-in the button starts
    const char* other;   ///< the stand-in it must not start
    Install install;     ///< where the zip is unpacked
};

// Test names and failure messages show the case by its name.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class WineStartButton : public ::testing::TestWithParam<StartCase> {};

TEST_P(WineStartButton, StartsItsProgramFromTheProgramFolderAndEndsWithZero)
{
    // Started, the launcher shows its pictures (session.start) and writes
    // settings.txt, wherever it was unpacked.
    const StartCase& c = GetParam();
    WineLauncherSession session(c.install);
    ASSERT_NO_FATAL_FAILURE(session.start());
    EXPECT_EQ(readBytes(settingsFileIn(session.appdataFolder())), settingsText(firstRun1280x1024));

    ASSERT_TRUE(holdClickButton(session, c.button));
    EXPECT_EQ(session.waitForExit(), 0) << session.output();

    const auto record = session.waitForRecord(c.program);
    ASSERT_TRUE(record) << c.program << " was not started; output:\n" << session.output();
    // Wine gives a program started with an empty command line its quoted
    // application name; a command line of the launcher's own would differ.
    EXPECT_EQ(record->at("commandline"), std::string("\".\\") + c.program + "\"");
    EXPECT_EQ(record->at("cwd"), session.programFolderInWindows());
    EXPECT_EQ(record->at("appdata"), winetest::windowsPath(session.appdataFolder()));
    EXPECT_FALSE(session.hasRecord(c.other));
}

INSTANTIATE_TEST_SUITE_P(Buttons, WineStartButton,
                         ::testing::Values(StartCase{"Play", playSlot, "GameEngine.exe", "unins000.exe",
                                                     Install::temporaryFolder},
                                           StartCase{"Uninstall", uninstallSlot, "unins000.exe",
                                                     "GameEngine.exe", Install::temporaryFolder},
                                           // C:\Spiele\Quorvél Ωmega: "Ω" is outside the ANSI code page.
                                           StartCase{"PlayFromAUnicodeFolder", playSlot, "GameEngine.exe",
                                                     "unins000.exe", Install::unicodeFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
