// The real program under a real window manager on a virtual display, as on a
// player's desktop: the frameless launcher centred and dragged exactly, the
// settings dialog opened with the manager's title bar and its frame centred,
// closed by the manager's own close request without writing, the launcher
// back in place and active, Accept writing settings.txt, and Exit ending
// with 0. One walk per manager and screen.
#include "dialog_driver.h"
#include "files.h"
#include "launcher_facts.h"
#include "polling.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace dialogtest;
using namespace testsupport;
using namespace std::chrono_literals;
using launchertest::screenTimeout;

struct ManagerCase {
    const char* manager;
    unsigned int width;
    unsigned int height;
};

void PrintTo(const ManagerCase& c, std::ostream* out)
{
    *out << c.manager << " " << c.width << "x" << c.height;
}

// A window's frame as its manager reports it: left, right, top, bottom.
struct Frame {
    long left = 0;
    long right = 0;
    long top = 0;
    long bottom = 0;
};

std::optional<Frame> reportedFrame(LauncherSession& session, XWindowId window)
{
    const std::vector<long> sides = session.x().property32(window, "_NET_FRAME_EXTENTS");
    if (sides.size() != 4)
        return std::nullopt;
    return Frame{sides[0], sides[1], sides[2], sides[3]};
}

// How far the dialog's outer rectangle (frame included) lies from the
// desktop's centre, along each axis; nothing while its frame is unreported.
struct Offset {
    double x;
    double y;
};

std::optional<Offset> frameOffCentre(LauncherSession& session, DialogDriver& dialog)
{
    const auto frame = reportedFrame(session, dialog.window());
    const auto where = session.x().geometry(dialog.window());
    if (!frame || !where)
        return std::nullopt;
    const double outerWidth = where->width + frame->left + frame->right;
    const double outerHeight = where->height + frame->top + frame->bottom;
    const double left = where->x - frame->left;
    const double top = where->y - frame->top;
    return Offset{left - (session.x().screenWidth() - outerWidth) / 2,
                  top - (session.x().screenHeight() - outerHeight) / 2};
}

// The dialog shows the manager's title bar, and its outer rectangle comes to
// rest centred within a pixel.
void expectFramedAndCentred(LauncherSession& session, DialogDriver& dialog)
{
    std::optional<Offset> offset;
    const bool centred = waitUntil(
        [&] {
            offset = frameOffCentre(session, dialog);
            return offset && std::abs(offset->x) <= 1 && std::abs(offset->y) <= 1;
        },
        screenTimeout, 20ms);
    ASSERT_TRUE(offset) << "the manager reports no frame for the dialog";
    EXPECT_TRUE(centred) << "the dialog's frame lies " << offset->x << ", " << offset->y
                         << " px off the desktop's centre";
    EXPECT_GT(reportedFrame(session, dialog.window())->top, 0) << "the dialog has no title bar";
}

class WindowManagerWalk : public testing::TestWithParam<ManagerCase> {};

TEST_P(WindowManagerWalk, LauncherAndDialogBehaveOnAManagedDesktop)
{
    const ManagerCase& c = GetParam();
    LauncherSession session({.screenWidth = c.width, .screenHeight = c.height, .windowManager = c.manager});

    // LF line ends: any rewrite of the file would change its bytes.
    const GraphicsSettings stored{1280, 720, 0, 1, 1, 1, 1};
    const std::filesystem::path settingsFile = settingsFileIn(session.appdataFolder());
    writeBytes(settingsFile, settingsText(stored, LineEnds::lf));
    ASSERT_NO_FATAL_FAILURE(session.start());

    // The launcher: centred exactly, and no frame around it.
    const Point centre = session.windowPosition();
    EXPECT_EQ(centre.x, (static_cast<int>(c.width) - launcherFacts.width) / 2);
    EXPECT_EQ(centre.y, (static_cast<int>(c.height) - launcherFacts.height) / 2);
    const auto launcherFrame = reportedFrame(session, session.window());
    if (launcherFrame) {
        EXPECT_EQ(launcherFrame->left + launcherFrame->right + launcherFrame->top + launcherFrame->bottom, 0)
            << "the launcher has a frame";
    }

    // A drag moves it by exactly the pointer's travel; it rests there.
    const Point travels[] = {{40, 25}, {-70, 30}, {-20, -45}};
    ASSERT_NO_FATAL_FAILURE(session.dragThrough({150, 300}, travels, uninstallSlot));
    const Point rest = session.windowPosition();

    // A tap on Settings: the dialog with a title bar, its frame centred, and
    // the launcher hidden.
    DialogDriver dialog(session, stored, Press::tap);
    ASSERT_NO_FATAL_FAILURE(dialog.open());
    ASSERT_NO_FATAL_FAILURE(expectFramedAndCentred(session, dialog));
    EXPECT_FALSE(session.geometry().viewable) << "the launcher stays on screen under the dialog";

    // An edit, then the manager's close request (the close box): the dialog
    // closes and writes nothing.
    ASSERT_NO_FATAL_FAILURE(dialog.toggle("VSync"));
    ASSERT_TRUE(session.x().sendManagerCloseRequest(dialog.window()));
    ASSERT_TRUE(dialog.waitUntilClosed())
        << "the dialog is still open after the manager's close request: " << dialog.describeWindows();
    EXPECT_EQ(readBytes(settingsFile), settingsText(stored, LineEnds::lf));

    // The launcher is back where it rested, and is the active window.
    EXPECT_TRUE(session.waitForPosition(rest))
        << "the launcher came back at " << session.windowPosition().x << ", " << session.windowPosition().y;
    std::vector<long> named;
    const bool active = waitUntil(
        [&] {
            named = session.x().property32(session.x().root(), "_NET_ACTIVE_WINDOW");
            return named.size() == 1 && static_cast<XWindowId>(named[0]) == session.window();
        },
        screenTimeout, 20ms);
    EXPECT_TRUE(active) << "the launcher (window " << session.window() << ") is not the active window; "
                        << (named.size() == 1 ? "_NET_ACTIVE_WINDOW names window " + std::to_string(named[0])
                                              : std::string("the root has no _NET_ACTIVE_WINDOW"));

    // Opened again: centred again; VSync and Accept write settings.txt.
    DialogDriver again(session, stored, Press::tap);
    ASSERT_NO_FATAL_FAILURE(again.open());
    ASSERT_NO_FATAL_FAILURE(expectFramedAndCentred(session, again));
    ASSERT_NO_FATAL_FAILURE(again.toggle("VSync"));
    ASSERT_NO_FATAL_FAILURE(again.accept());
    GraphicsSettings accepted = stored;
    accepted.antialiasing = 1;
    EXPECT_EQ(readBytes(settingsFile), settingsText(accepted));
    EXPECT_TRUE(session.waitForPosition(rest))
        << "the launcher came back at " << session.windowPosition().x << ", " << session.windowPosition().y;

    // A tap on Exit ends the program with 0.
    ASSERT_NO_FATAL_FAILURE(session.tapButton(exitSlot));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
}

// The launcher has no title bar and so no close box, but a window manager
// may still be asked to close it (from a taskbar or a pager, or by its own
// keys), and SFML 3.1 lets managers close a borderless window: the request
// reaches the launcher as the window system's own does and ends the program
// with 0.
class ManagerCloseRequest : public testing::TestWithParam<const char*> {};

TEST_P(ManagerCloseRequest, EndsTheBorderlessLauncherWithZero)
{
    LauncherSession session({.windowManager = GetParam()});
    ASSERT_NO_FATAL_FAILURE(session.start());
    ASSERT_TRUE(session.x().sendManagerCloseRequest(session.window()));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
}

INSTANTIATE_TEST_SUITE_P(Managers, ManagerCloseRequest, testing::Values("metacity", "openbox"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// metacity draws a title bar only; openbox borders on every side as well,
// so both the vertical and the horizontal centring are seen.
INSTANTIATE_TEST_SUITE_P(Managers, WindowManagerWalk,
                         testing::Values(ManagerCase{"metacity", 1920, 1080},
                                         ManagerCase{"metacity", 1024, 768},
                                         ManagerCase{"openbox", 1280, 1024}),
                         [](const testing::TestParamInfo<ManagerCase>& info) {
                             return std::string(info.param.manager) + "_" + std::to_string(info.param.width)
                                    + "x" + std::to_string(info.param.height);
                         });

} // namespace
