// The Windows program from its zip under Wine on a real X server with
// several monitors (Xorg with the dummy driver, its RandR outputs laid out
// with xrandr), bare and under metacity: Windows reports the layout's
// monitors (count, sizes, relative places, which is primary, and the work
// area a taskbar leaves), and the launcher and the "Game Settings" dialog
// (by its outer frame as Windows reports it) open where the program's rule
// puts them for those monitors, whole on the primary, where the player sees
// them on X too; the first start writes the settings of the primary
// monitor's shape. One row per layout and manager.
//
// The server runs as root only; elsewhere, or without Xorg and its dummy
// driver, the rows are skipped with the reason.
#include "wine_placement_checks.h"
#include "wine_player_steps.h"

#include "files.h"
#include "launcher_facts.h"
#include "settings_text.h"
#include "taskbar.h"
#include "xorg_dummy_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace settings;
using namespace testsupport;
using namespace winetest;

struct WineLayout {
    const char* name;
    std::vector<Monitor> monitors; ///< output DUMMYi gets monitor i
    GraphicsSettings firstRun;     ///< what the first start writes: the primary monitor's shape decides
    /// A taskbar this high along the primary's bottom edge (the screen's),
    /// which the window manager keeps out of the work area; 0: none.
    int taskbarHeight = 0;
};

void PrintTo(const WineLayout& c, std::ostream* out) { *out << c.name << ": " << toString(c.monitors); }

// The primary right of, left of and below a second monitor, each of another
// shape than the primary's (so a first run that takes the wrong monitor
// writes other values); a second monitor overlapping half the primary, where
// both windows fit the half that both show; a smaller clone of the primary
// at its origin; and a 16:10 primary with a 40 px taskbar at its bottom,
// right of a 16:9 monitor, whose work area (1920 x 1160, near 16:9) is not
// what the windows are centred on nor what the first run takes.
const std::vector<WineLayout> layouts{
    {"PrimaryRightOfSecond", {{0, 0, 1920, 1080, false}, {1920, 0, 1280, 1024, true}}, firstRun1280x1024},
    {"PrimaryLeftOfSecond", {{0, 0, 1920, 1080, true}, {1920, 0, 1280, 1024, false}}, firstRun1920x1080},
    {"PrimaryBelowSecond", {{0, 0, 1920, 1080, false}, {0, 1080, 1680, 1050, true}}, firstRun1680x1050},
    {"SecondOverlapsHalfThePrimary",
     {{0, 0, 1920, 1080, true}, {960, 0, 1920, 1080, false}},
     firstRun1920x1080},
    {"PrimaryClonedBySmaller", {{0, 0, 1920, 1080, true}, {0, 0, 1024, 768, false}}, firstRun1920x1080},
    {"SixteenTenPrimaryWithTaskbarRightOfSecond",
     {{0, 0, 1920, 1080, false}, {1920, 0, 1920, 1200, true}},
     firstRun1920x1200,
     40},
};

PixelRect rectOf(const Monitor& monitor)
{
    return {monitor.x, monitor.y, static_cast<int>(monitor.width), static_cast<int>(monitor.height)};
}

// The monitors in one order, only the primary's work area kept.
std::vector<WindowsMonitor> comparable(std::vector<WindowsMonitor> monitors)
{
    for (WindowsMonitor& monitor : monitors)
        if (!monitor.primary)
            monitor.workArea = {};
    std::sort(monitors.begin(), monitors.end(), [](const WindowsMonitor& a, const WindowsMonitor& b) {
        return std::tie(a.area.left, a.area.top, a.area.width, a.area.height, a.primary)
               < std::tie(b.area.left, b.area.top, b.area.width, b.area.height, b.primary);
    });
    return monitors;
}

// What Windows should report for the layout, as comparable() shows it:
// every output moved so that the primary's top-left corner is the origin,
// the primary's work area whole but for the taskbar's strip. Other
// monitors' work areas are not compared: under a window manager Wine gives
// a monitor that overlaps the primary the part both show as its work area.
std::vector<WindowsMonitor> expectedMonitors(const WineLayout& c, const Monitor& primary)
{
    std::vector<WindowsMonitor> monitors;
    for (const Monitor& monitor : c.monitors) {
        const PixelRect area{monitor.x - primary.x, monitor.y - primary.y, static_cast<int>(monitor.width),
                             static_cast<int>(monitor.height)};
        const PixelRect work{area.left, area.top, area.width, area.height - c.taskbarHeight};
        monitors.push_back({area, work, monitor.primary});
    }
    return comparable(monitors);
}

// A layout, and the window manager on it ("" for none). A taskbar needs a
// manager to reserve its strip: those layouts run under one only.
using Row = std::tuple<WineLayout, std::string>;

std::vector<Row> rows()
{
    std::vector<Row> all;
    for (const WineLayout& layout : layouts)
        for (const char* manager : {"", "metacity"})
            if (layout.taskbarHeight == 0 || *manager != '\0')
                all.emplace_back(layout, manager);
    return all;
}

class WineMonitorLayout : public testing::TestWithParam<Row> {};

TEST_P(WineMonitorLayout, WindowsSeesTheLayoutAndBothWindowsOpenWhereTheRulePutsThem)
{
    if (const auto reason = XorgDummyServer::unavailableReason())
        GTEST_SKIP() << *reason;
    const auto& [c, manager] = GetParam();
    XorgDummyServer server(c.monitors);
    WineLauncherSession session(SessionOptions{.display = server.display(), .windowManager = manager});
    // The taskbar's strip is reserved before any Windows program starts.
    std::optional<Taskbar> taskbar;
    if (c.taskbarHeight > 0)
        taskbar.emplace(server.display(), rectOf(server.primary()), c.taskbarHeight);
    ASSERT_NO_FATAL_FAILURE(session.start());

    // What the program is told: every monitor of the layout, and no other.
    const WindowsDesktop desktop = session.windowsDesktop();
    const std::vector<WindowsMonitor> expected = expectedMonitors(c, server.primary());
    ASSERT_EQ(comparable(desktop.monitors), expected)
        << "Windows reports " << toString(desktop) << "; the layout (X: " << toString(server.listMonitors())
        << ") is " << toString(WindowsDesktop{expected, desktop.dpi});
    const WindowsMonitor primary = *markedPrimary(desktop);
    // Windows' origin is the primary's corner on the X screen.
    const Monitor& origin = server.primary();

    // The frameless launcher, where the rule puts it and whole on the
    // primary, and its X window there too.
    const Placement launcher = waitUntilPlaced(session, launcherFacts, desktop);
    ASSERT_TRUE(launcher.rect) << "no window rectangle for the launcher";
    RecordProperty("monitors", toString(desktop));
    RecordProperty("launcher", toString(*launcher.rect));
    RecordProperty("launcher_rule",
                   std::to_string(launcher.expected.x) + ", " + std::to_string(launcher.expected.y));
    EXPECT_TRUE(launcher.placed) << describe("the launcher", launcher, desktop);
    EXPECT_TRUE(within(outerRect(*launcher.rect), primary.area))
        << "the launcher is not whole on the primary monitor: " << toString(*launcher.rect);
    const auto launcherSeen = session.geometry(session.launcherWindow());
    ASSERT_TRUE(launcherSeen);
    EXPECT_EQ(launcherSeen->x, launcher.rect->clientLeft + origin.x) << toString(*launcher.rect);
    EXPECT_EQ(launcherSeen->y, launcher.rect->clientTop + origin.y) << toString(*launcher.rect);

    // The first start wrote the values of the primary monitor's whole shape.
    EXPECT_EQ(readBytes(settingsFileIn(session.appdataFolder())), settingsText(c.firstRun))
        << toString(desktop);

    // Settings: the dialog, by the outer frame Windows reports, where the
    // rule puts it and whole on the primary, its drawing area on X there too.
    XWindowId dialog = 0;
    ASSERT_TRUE(winetest::openDialog(session, dialog));
    const Placement opened = waitUntilPlaced(session, dialogFacts, desktop);
    ASSERT_TRUE(opened.rect) << "no window rectangle for the dialog";
    RecordProperty("dialog", toString(*opened.rect));
    RecordProperty("dialog_rule",
                   std::to_string(opened.expected.x) + ", " + std::to_string(opened.expected.y));
    EXPECT_TRUE(opened.placed) << describe("the dialog", opened, desktop);
    EXPECT_GT(frameOf(*opened.rect).top, 0) << "no title bar in Windows' account: " << toString(*opened.rect);
    EXPECT_TRUE(within(outerRect(*opened.rect), primary.area))
        << "the dialog is not whole on the primary monitor: " << toString(*opened.rect);
    const auto dialogSeen = session.geometry(dialog);
    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(dialogSeen->x, opened.rect->clientLeft + origin.x) << toString(*opened.rect);
    EXPECT_EQ(dialogSeen->y, opened.rect->clientTop + origin.y) << toString(*opened.rect);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WineMonitorLayout, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) {
                             const std::string& manager = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + (manager.empty() ? "bare" : manager);
                         });

} // namespace
