// The Windows program from its zip, end to end under Wine on a virtual
// display with a window manager: its window, the settings dialog (centred by
// its outer rectangle as Windows programs see it) and settings.txt under
// APPDATA, and the buttons that start a program or end the launcher, also
// from an install folder whose name is outside the ANSI code page.
#include "wine_session.h"

#include "dialog_layout.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

using namespace settings;
using winetest::Area;
using winetest::Install;
using winetest::Point;
using winetest::WindowRect;
using winetest::WineLauncherSession;

// The launcher's buttons in its window (pictures of 380 x 84 at half size).
constexpr Area playButton{472, 81, 190, 42};
constexpr Area settingsButton{472, 128, 190, 42};
constexpr Area exitButton{472, 175, 190, 42};
constexpr Area uninstallButton{472, 246, 190, 42};

constexpr Point middleOf(Area area) { return {area.left + area.width / 2, area.top + area.height / 2}; }

// The first-run settings for the tests' 1280 x 1024 desktop (ratio 5:4).
const GraphicsSettings firstRun{1280, 1024, 0, 1, 1, 2, 3};

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A control of the dialog as a clickable area, from the measured layout.
Area areaOf(const ControlRect& rect)
{
    return {static_cast<int>(rect.min.x), static_cast<int>(rect.min.y),
            static_cast<int>(rect.max.x - rect.min.x), static_cast<int>(rect.max.y - rect.min.y)};
}

Point pressPointOf(const ControlRect& rect)
{
    const sf::Vector2i point = rect.pressPoint();
    return {point.x, point.y};
}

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
    ASSERT_TRUE(session.start()) << "no launcher frame on screen; output:\n" << session.output();

    const auto where = session.geometry(session.launcherWindow());
    ASSERT_TRUE(where);
    EXPECT_EQ(where->width, 684u);
    EXPECT_EQ(where->height, 468u);
    EXPECT_EQ(where->x, (1280 - 684) / 2);
    EXPECT_EQ(where->y, (1024 - 468) / 2);
    EXPECT_EQ(readBytes(session.appdataFolder() / "Quorvel" / "settings.txt"),
              testsupport::expectedSettingsText(firstRun));

    // As Windows programs see it: no frame, exactly centred.
    const auto rect = session.windowRect("Quorvel Launcher");
    ASSERT_TRUE(rect) << "no window rectangle for the launcher";
    EXPECT_EQ(rect->right - rect->left, 684) << describe(*rect);
    EXPECT_EQ(rect->bottom - rect->top, 468) << describe(*rect);
    EXPECT_EQ(offCentreX(*rect), rect->screenWidth % 2 == 0 ? 0.0 : -0.5) << describe(*rect);
    EXPECT_EQ(offCentreY(*rect), rect->screenHeight % 2 == 0 ? 0.0 : -0.5) << describe(*rect);

    // Exit: the launcher ends with 0 and starts nothing.
    ASSERT_TRUE(session.holdClick(session.launcherWindow(), exitButton, middleOf(exitButton)));
    EXPECT_EQ(session.waitForExit(), 0) << session.output();
    EXPECT_FALSE(session.hasRecord("GameEngine.exe"));
    EXPECT_FALSE(session.hasRecord("unins000.exe"));
}

TEST(WineLauncher, SettingsOpensTheDialogAndAcceptWritesSettingsTxt)
{
    const dialoglayout::DialogLayout layout = dialoglayout::measureDialog(firstRun);
    WineLauncherSession session;
    ASSERT_TRUE(session.start()) << "no launcher frame on screen; output:\n" << session.output();

    ASSERT_TRUE(session.holdClick(session.launcherWindow(), settingsButton, middleOf(settingsButton)));
    const auto dialog = session.waitForStillWindow("Game Settings");
    ASSERT_TRUE(dialog) << "no Game Settings window; output:\n" << session.output();
    const auto where = session.geometry(*dialog);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->width, 530u);
    EXPECT_EQ(where->height, 420u);
    EXPECT_TRUE(session.waitUntilHidden(session.launcherWindow())) << "the launcher stays on screen";

    // As Windows programs see it: a frame around the drawing area, and the
    // whole centred within a pixel.
    const auto rect = session.windowRect("Game Settings");
    ASSERT_TRUE(rect) << "no window rectangle for the dialog";
    EXPECT_GT(rect->right - rect->left, 530) << describe(*rect);
    EXPECT_GT(rect->bottom - rect->top, 420) << describe(*rect);
    EXPECT_LE(std::abs(offCentreX(*rect)), 1.0) << describe(*rect);
    EXPECT_LE(std::abs(offCentreY(*rect)), 1.0) << describe(*rect);

    // VSync switched on, then Accept: the file holds the change.
    const ControlRect& vsync = layout.control("VSync");
    ASSERT_TRUE(session.holdClick(*dialog, areaOf(vsync), pressPointOf(vsync)));
    const ControlRect& accept = layout.control("Accept");
    ASSERT_TRUE(session.holdClick(*dialog, areaOf(accept), pressPointOf(accept)));
    EXPECT_TRUE(session.waitUntilHidden(*dialog)) << "the dialog stays open after Accept";
    ASSERT_TRUE(session.waitForStillWindow("Quorvel Launcher")) << "the launcher does not come back";

    GraphicsSettings accepted = firstRun;
    accepted.antialiasing = 1;
    EXPECT_EQ(readBytes(session.appdataFolder() / "Quorvel" / "settings.txt"),
              testsupport::expectedSettingsText(accepted));

    ASSERT_TRUE(session.holdClick(session.launcherWindow(), exitButton, middleOf(exitButton)));
    EXPECT_EQ(session.waitForExit(), 0) << session.output();
}

struct StartCase {
    const char* name;
    Area button;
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
    ASSERT_TRUE(session.start()) << "no launcher pictures on screen; output:\n" << session.output();
    EXPECT_EQ(readBytes(session.appdataFolder() / "Quorvel" / "settings.txt"),
              testsupport::expectedSettingsText(firstRun));

    ASSERT_TRUE(session.holdClick(session.launcherWindow(), c.button, middleOf(c.button)));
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
                         ::testing::Values(StartCase{"Play", playButton, "GameEngine.exe", "unins000.exe",
                                                     Install::temporaryFolder},
                                           StartCase{"Uninstall", uninstallButton, "unins000.exe",
                                                     "GameEngine.exe", Install::temporaryFolder},
                                           // C:\Spiele\Quorvél Ωmega: "Ω" is outside the ANSI code page.
                                           StartCase{"PlayFromAUnicodeFolder", playButton, "GameEngine.exe",
                                                     "unins000.exe", Install::unicodeFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
