// The real program on a real X server with several monitors (Xorg with the
// dummy driver, its RandR outputs laid out with xrandr; or Xephyr, whose
// monitors are Xinerama's screens alone, without RandR), bare and under
// metacity, driven with real mouse input: the launcher and the "Game
// Settings" dialog open centred on the primary monitor by their outer frame,
// whole on it (where other outputs mirror it, on the part all of them show,
// whole on each; where one overlaps it in a strip too small for the window,
// on the primary's centre), the first start writes the settings of the
// primary monitor's shape, and Exit ends the program with 0. One row per
// layout and manager.
//
// Xorg runs as root only; elsewhere, or without Xorg and its dummy driver,
// its rows are skipped with the reason, and so are Xephyr's without Xephyr.
#include "dialog_driver.h"
#include "files.h"
#include "launcher_facts.h"
#include "placement_checks.h"
#include "settings_text.h"
#include "xephyr_xinerama_server.h"
#include "xorg_dummy_server.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace dialogtest;
using namespace testsupport;

// Where the server's monitors come from.
enum class Source {
    randrOutputs,    // Xorg's dummy outputs, laid out with xrandr (RandR 1.5 monitors)
    xineramaScreens, // Xephyr's screens, Xinerama on and RandR left out: the first is the primary
};

struct LayoutCase {
    const char* name;
    std::vector<Monitor> monitors;
    GraphicsSettings firstRun; // what the first start writes: the primary monitor's shape decides
    // Where the windows are centred when outputs overlap the primary (mirror
    // it) and the part that all of them show holds both windows: that part.
    // Nothing: the primary monitor.
    std::optional<PixelRect> shared = std::nullopt;
    Source source = Source::randrOutputs;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name << ": " << toString(c.monitors); }

// The primary at the screen's origin and away from it (right, below, in the
// middle), on the first output and on later ones, and primaries of another
// shape than the whole screen's, whose first-run values (5:4, 16:10) then
// differ from the screen's; and the primary mirrored at its origin by smaller
// outputs (a laptop cloned to a projector), where the windows must fit the
// smaller picture; and a second output overlapping the primary in part (one
// column at its right edge, its bottom 80 rows), as a monitor placed by hand
// leaves it, where the windows stay whole on the primary. Output DUMMYi gets
// monitor i: left to right, top to bottom. On a server with Xinerama alone,
// its first screen is the primary one wherever it lies: beside a smaller
// screen, and right of a larger one, away from the desktop's origin; screen
// i gets monitor i.
const std::vector<LayoutCase> layouts{
    {"TwoPrimaryLeft", {{0, 0, 1920, 1080, true}, {1920, 0, 1920, 1080, false}}, firstRun1920x1080},
    {"TwoPrimaryRight", {{0, 0, 1920, 1080, false}, {1920, 0, 1920, 1080, true}}, firstRun1920x1080},
    {"FiveFourPrimaryRightOfSixteenNine",
     {{0, 0, 1920, 1080, false}, {1920, 0, 1280, 1024, true}},
     firstRun1280x1024},
    {"SixteenTenPrimaryBelowSixteenNine",
     {{0, 0, 1920, 1080, false}, {0, 1080, 1680, 1050, true}},
     firstRun1680x1050},
    {"ThreePrimaryMiddle",
     {{0, 0, 1920, 1080, false}, {1920, 0, 1920, 1080, true}, {3840, 0, 1920, 1080, false}},
     firstRun1920x1080},
    {"PrimaryMirroredBy1360x768",
     {{0, 0, 1920, 1080, true}, {0, 0, 1360, 768, false}},
     firstRun1920x1080,
     PixelRect{0, 0, 1360, 768}},
    {"PrimaryMirroredBy1024x768",
     {{0, 0, 1920, 1080, true}, {0, 0, 1024, 768, false}},
     firstRun1920x1080,
     PixelRect{0, 0, 1024, 768}},
    {"SecondOverlapsOneColumn", {{0, 0, 1920, 1080, true}, {1919, 0, 1920, 1080, false}}, firstRun1920x1080},
    {"SecondOverlapsBottomRows", {{0, 0, 1920, 1080, true}, {0, 1000, 1920, 1080, false}}, firstRun1920x1080},
    {"XineramaTwoScreens",
     {{0, 0, 1280, 1024, true}, {1280, 0, 1024, 768, false}},
     firstRun1280x1024,
     std::nullopt,
     Source::xineramaScreens},
    {"XineramaFirstScreenRightOfALargerOne",
     {{1280, 0, 1024, 768, true}, {0, 0, 1280, 1024, false}},
     firstRun1024x768,
     std::nullopt,
     Source::xineramaScreens},
};

// The X server of a row, its monitors laid out from the row's source.
class LayoutServer {
public:
    /// Why the row's server cannot run here; nothing when it can.
    static std::optional<std::string> unavailableReason(Source source)
    {
        return source == Source::randrOutputs ? XorgDummyServer::unavailableReason()
                                              : XephyrXineramaServer::unavailableReason();
    }

    /// Starts the server and lays out the row's monitors.
    explicit LayoutServer(const LayoutCase& c)
    {
        if (c.source == Source::randrOutputs)
            randr_.emplace(c.monitors);
        else
            xinerama_.emplace(c.monitors);
    }

    /// The display name for DISPLAY.
    const std::string& display() const { return randr_ ? randr_->display() : xinerama_->display(); }

    /// The primary monitor, as laid out and checked.
    const Monitor& primary() const { return randr_ ? randr_->primary() : xinerama_->heads().front(); }

    /// The monitors the server reports now, for failure messages.
    std::string report()
    {
        return randr_ ? "monitors: " + toString(randr_->listMonitors())
                      : "Xinerama screens, no RandR: " + toString(xinerama_->listHeads());
    }

private:
    std::optional<XorgDummyServer> randr_;
    std::optional<XephyrXineramaServer> xinerama_;
};

PixelRect rectOf(const Monitor& monitor)
{
    return {monitor.x, monitor.y, static_cast<int>(monitor.width), static_cast<int>(monitor.height)};
}

// True when `inner` lies wholly within `outer`.
bool within(const PixelRect& inner, const PixelRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top
           && inner.left + inner.width <= outer.left + outer.width
           && inner.top + inner.height <= outer.top + outer.height;
}

// A layout, and the window manager on it ("" for none).
using Row = std::tuple<LayoutCase, std::string>;

class MonitorLayoutWalk : public testing::TestWithParam<Row> {};

TEST_P(MonitorLayoutWalk, LauncherAndDialogOpenCentredOnThePrimaryMonitor)
{
    const auto& [c, manager] = GetParam();
    if (const auto reason = LayoutServer::unavailableReason(c.source))
        GTEST_SKIP() << *reason;
    LayoutServer server(c);
    // The primary monitor, or the part of it that its mirrors show too.
    const PixelRect area = c.shared.value_or(rectOf(server.primary()));
    const std::string areaName = c.shared ? "the area every monitor shows" : "the primary monitor";
    const std::string monitors = server.report();

    LauncherSession session({.windowManager = manager, .display = server.display()});
    ASSERT_NO_FATAL_FAILURE(session.start()) << monitors;

    // The frameless launcher, its X geometry its outer frame, comes to rest
    // centred on the area, whole on it.
    const Rest launcher = waitUntilCentred(session, session.window(), area, false);
    ASSERT_TRUE(launcher.frame) << "the launcher is not on screen";
    RecordProperty("launcher", toString(*launcher.frame));
    EXPECT_TRUE(launcher.centred) << describeRest("the launcher", launcher, area, areaName) << "; "
                                  << monitors;
    EXPECT_EQ(launcher.frame->area.width, launcherFacts.width);
    EXPECT_EQ(launcher.frame->area.height, launcherFacts.height);
    EXPECT_TRUE(within(launcher.frame->rect, area)) << "the launcher is not whole on " << areaName;

    // The first start wrote the values of the primary monitor's shape.
    EXPECT_EQ(readBytes(settingsFileIn(session.appdataFolder())), settingsText(c.firstRun)) << monitors;

    // Settings: the dialog, framed by the manager when there is one, comes
    // to rest centred on the area by its outer frame, whole on it.
    DialogDriver dialog(session, c.firstRun, Press::tap);
    ASSERT_NO_FATAL_FAILURE(dialog.open()) << monitors;
    const Rest opened = waitUntilCentred(session, dialog.window(), area, !manager.empty());
    ASSERT_TRUE(opened.frame) << "the dialog is not on screen";
    RecordProperty("dialog", toString(*opened.frame));
    EXPECT_TRUE(opened.centred) << describeRest("the dialog", opened, area, areaName) << "; " << monitors;
    EXPECT_EQ(opened.frame->area.width, dialogFacts.width);
    EXPECT_EQ(opened.frame->area.height, dialogFacts.height);
    EXPECT_TRUE(within(opened.frame->rect, area)) << "the dialog is not whole on " << areaName;
    if (!manager.empty()) {
        EXPECT_GT(opened.frame->top, 0) << "the dialog has no title bar";
    }

    // Cancel brings the launcher back; Exit ends the program with 0.
    // The launcher is back where it rested before Exit is aimed at: a window
    // manager may first place a window shown again as a new one, and SFML 3
    // then puts it back.
    ASSERT_NO_FATAL_FAILURE(dialog.cancel());
    const Rest back = waitUntilCentred(session, session.window(), area, false);
    EXPECT_TRUE(back.centred) << describeRest("the launcher", back, area, areaName) << "; " << monitors;
    ASSERT_NO_FATAL_FAILURE(session.tapButton(exitSlot));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();
}

INSTANTIATE_TEST_SUITE_P(Layouts, MonitorLayoutWalk,
                         testing::Combine(testing::ValuesIn(layouts), testing::Values("", "metacity")),
                         [](const testing::TestParamInfo<Row>& info) {
                             const std::string& manager = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + (manager.empty() ? "bare" : manager);
                         });

} // namespace
