// The real program on wide single screens without a window manager (Xvfb),
// where the window library's own first place for a new window can lie wholly
// below the screen: the launcher still appears, centred, within the session's
// start bound (a launcher that never appears is killed with the session), the
// dialog opens centred too, and Exit ends the program with 0.
#include "dialog_driver.h"
#include "files.h"
#include "launcher_facts.h"
#include "placement_checks.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace dialogtest;
using namespace testsupport;

struct WideScreen {
    unsigned int width;
    unsigned int height;
};

void PrintTo(const WideScreen& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class WideScreenWalk : public testing::TestWithParam<WideScreen> {};

TEST_P(WideScreenWalk, LauncherAndDialogAppearCentred)
{
    const WideScreen& c = GetParam();
    LauncherSession session({.screenWidth = c.width, .screenHeight = c.height});
    const PixelRect screen{0, 0, static_cast<int>(c.width), static_cast<int>(c.height)};

    ASSERT_NO_FATAL_FAILURE(session.start());
    const Rest launcher = waitUntilCentred(session, session.window(), screen, false);
    ASSERT_TRUE(launcher.frame) << "the launcher is not on screen";
    RecordProperty("launcher", toString(*launcher.frame));
    EXPECT_TRUE(launcher.centred) << describeRest("the launcher", launcher, screen, "the screen");

    // None of these shapes has first-run values of its own: the 16:9 ones.
    EXPECT_EQ(readBytes(settingsFileIn(session.appdataFolder())), settingsText(firstRun1920x1080));

    DialogDriver dialog(session, firstRun1920x1080, Press::tap);
    ASSERT_NO_FATAL_FAILURE(dialog.open());
    const Rest opened = waitUntilCentred(session, dialog.window(), screen, false);
    ASSERT_TRUE(opened.frame) << "the dialog is not on screen";
    RecordProperty("dialog", toString(*opened.frame));
    EXPECT_TRUE(opened.centred) << describeRest("the dialog", opened, screen, "the screen");

    ASSERT_NO_FATAL_FAILURE(dialog.cancel());
    ASSERT_NO_FATAL_FAILURE(session.tapButton(exitSlot));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
}

// The most common ultrawide, two 1080p monitors as one screen, and the widest.
INSTANTIATE_TEST_SUITE_P(Screens, WideScreenWalk,
                         testing::Values(WideScreen{3440, 1440}, WideScreen{3840, 1080},
                                         WideScreen{5120, 1440}),
                         [](const testing::TestParamInfo<WideScreen>& info) {
                             return std::to_string(info.param.width) + "x"
                                    + std::to_string(info.param.height);
                         });

} // namespace
