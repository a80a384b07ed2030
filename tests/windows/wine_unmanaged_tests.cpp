// The Windows program from its zip under Wine on a display with no window
// manager, where Wine handles showing and hiding windows itself: Settings
// opens a dialog that draws its controls, and Accept saves and brings the
// launcher back. Wine 10 leaves a window undrawn, black, when it was shown
// before another window of the program hid, and Wine 8 waits about 2 s
// inside every hide. Wine 10 also leaves a hidden window mapped here, which
// the test does not look at: on Windows a hidden window is gone at once.
#include "wine_clicks.h"
#include "wine_session.h"

#include "dialog_layout.h"
#include "files.h"
#include "launcher_facts.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace settings;
using namespace testsupport;
using winetest::holdClickButton;
using winetest::holdClickControl;
using winetest::SessionOptions;
using winetest::WineLauncherSession;

TEST(WineWithoutWindowManager, SettingsOpensADialogThatDrawsAndAcceptSaves)
{
    const DialogLayout layout = measureDialog(firstRun1280x1024);
    WineLauncherSession session(SessionOptions{.windowManager = ""});
    ASSERT_TRUE(session.start()) << "no launcher pictures on screen; output:\n" << session.output();

    // The dialog shows the "Settings" window: its title bar grey at the
    // bar's right end, the clear colour in the far corner.
    ASSERT_TRUE(holdClickButton(session, settingsSlot));
    const auto dialog = session.waitForStillWindow(dialogFacts.title);
    ASSERT_TRUE(dialog) << "no " << dialogFacts.title << " window; output:\n" << session.output();
    const auto& bar = layout.titleBar;
    const Point barPoint{static_cast<int>(bar.max.x) - 4, static_cast<int>((bar.min.y + bar.max.y) / 2)};
    const Point cornerPoint{dialogFacts.width - 3, dialogFacts.height - 3};
    std::optional<Rgb> barSeen, cornerSeen;
    const bool drawn = waitUntil(
        [&] {
            const auto where = session.geometry(*dialog);
            if (!where || !where->viewable)
                return false;
            barSeen = session.x().pixel(where->x + barPoint.x, where->y + barPoint.y);
            cornerSeen = session.x().pixel(where->x + cornerPoint.x, where->y + cornerPoint.y);
            return near(*barSeen, dialogColours.titleBar) && *cornerSeen == dialogColours.clear;
        },
        winetest::screenTimeout);
    ASSERT_TRUE(drawn) << "the dialog does not show its controls: its title bar shows "
                       << (barSeen ? toString(*barSeen) : "nothing") << ", its far corner "
                       << (cornerSeen ? toString(*cornerSeen) : "nothing");

    // VSync switched on, then Accept: the file holds the change, and the
    // launcher shows again.
    ASSERT_TRUE(holdClickControl(session, *dialog, layout.control("VSync")));
    ASSERT_TRUE(holdClickControl(session, *dialog, layout.control("Accept")));
    EXPECT_TRUE(session.waitUntilHidden(*dialog)) << "the dialog stays open after Accept";
    GraphicsSettings accepted = firstRun1280x1024;
    accepted.antialiasing = 1;
    EXPECT_TRUE(waitUntil(
        [&] { return readBytes(settingsFileIn(session.appdataFolder())) == settingsText(accepted); },
        winetest::screenTimeout))
        << "settings.txt holds " << readBytes(settingsFileIn(session.appdataFolder())).value_or("nothing");
    ASSERT_TRUE(session.waitForStillWindow(launcherFacts.title)) << "the launcher does not come back";
}

} // namespace
