// The Windows program from its zip under Wine on a display with no window
// manager, where Wine handles showing and hiding windows itself: Settings
// opens a dialog that draws its controls, and Accept saves and brings the
// launcher back. Wine 10 leaves a window undrawn, black, when it was shown
// before another window of the program hid, and Wine 8 waits about 2 s
// inside every hide. Wine 10 also leaves a hidden window mapped here, which
// the test does not look at: on Windows a hidden window is gone at once.
#include "wine_player_steps.h"
#include "wine_session.h"

#include "dialog_layout.h"
#include "files.h"
#include "launcher_facts.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace settings;
using namespace testsupport;
using winetest::holdClickControl;
using winetest::SessionOptions;
using winetest::WineLauncherSession;

TEST(WineWithoutWindowManager, SettingsOpensADialogThatDrawsAndAcceptSaves)
{
    const DialogLayout layout = measureDialog(firstRun1280x1024);
    WineLauncherSession session(SessionOptions{.windowManager = ""});
    ASSERT_NO_FATAL_FAILURE(session.start());

    // The dialog shows the "Settings" window and holds still.
    XWindowId dialog = 0;
    ASSERT_TRUE(winetest::openDialog(session, dialog));
    const winetest::DialogPicture picture = winetest::waitForSettledDialog(session, dialog, layout);
    ASSERT_TRUE(picture.settled) << "the dialog does not show its controls: " << picture.lastSeen;

    // VSync switched on, its tick seen before the pointer moves on (the
    // release would land on Accept otherwise), then Accept: the file holds
    // the change, and the launcher shows again.
    ASSERT_TRUE(winetest::toggleCheckbox(session, dialog, layout.control("VSync"))) << "VSync shows no tick";
    ASSERT_TRUE(holdClickControl(session, dialog, layout.control("Accept")));
    EXPECT_TRUE(session.waitUntilHidden(dialog)) << "the dialog stays open after Accept";
    GraphicsSettings accepted = firstRun1280x1024;
    accepted.antialiasing = 1;
    EXPECT_TRUE(waitUntil(
        [&] { return readBytes(settingsFileIn(session.appdataFolder())) == settingsText(accepted); },
        winetest::screenTimeout))
        << "settings.txt holds " << readBytes(settingsFileIn(session.appdataFolder())).value_or("nothing");
    const auto back = session.waitForStillWindow(launcherFacts.title);
    ASSERT_TRUE(back) << "the launcher does not come back: " << back.seen;
}

} // namespace
