// The Windows program from its zip under Wine at 96, 144 and 192 DPI (100,
// 150 and 200 % scaling: LogPixels set in the session's own prefix before
// its Wine starts), on a 1280 x 1024 display under metacity. The program is DPI-aware (SFML makes it so) and
// keeps its pixel sizes: at every DPI Windows programs are told that DPI, the launcher's program is
// DPI-aware, the launcher opens 684 x 468 and the dialog's drawing area 530 x 420, both whole and centred
// (the dialog by the frame Windows draws around it at that DPI, read, never assumed), the launcher's first
// frame shows the very pixels it shows at 96 DPI, and the dialog's controls answer clicks where the layout
// measured at 96 DPI puts them (Accept writes settings.txt). One table, 96 DPI its reference row.
#include "wine_placement_checks.h"
#include "wine_player_steps.h"

#include "dialog_layout.h"
#include "files.h"
#include "launcher_facts.h"
#include "polling.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace settings;
using namespace testsupport;
using namespace winetest;

struct DpiRow {
    unsigned int dpi;
    const char* scaling; ///< as Windows' display settings name it
};

// The first row is the reference the others are compared with.
constexpr std::array<DpiRow, 3> dpiRows{{{96, "100 %"}, {144, "150 %"}, {192, "200 %"}}};

// The private display of a session (wine_session.h).
constexpr PixelRect screen{0, 0, 1280, 1024};

// Pixels that differ between two screenshots of the same size.
std::size_t differingPixels(const Screenshot& a, const Screenshot& b)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i)
        count += a.pixels()[i] == b.pixels()[i] ? 0 : 1;
    return count;
}

// How far a rectangle lies from the screen's centre, at most, in pixels.
double offCentre(const PixelRect& r)
{
    const double x = r.left - (screen.width - r.width) / 2.0;
    const double y = r.top - (screen.height - r.height) / 2.0;
    return std::max(x < 0 ? -x : x, y < 0 ? -y : y);
}

// What the reference row saw, for the rows after it.
struct Reference {
    std::optional<Screenshot> launcher; ///< the launcher's first frame
    std::optional<int> titleBar;        ///< the dialog's frame above its drawing area, as Windows reports it
};

// One row: the session at `row.dpi`, every check of the table, against
// `reference`, which the first row fills in.
void checkAtDpi(const DpiRow& row, const DialogLayout& layout, Reference& reference)
{
    WineLauncherSession session(SessionOptions{.dpi = row.dpi});
    ASSERT_NO_FATAL_FAILURE(session.start());

    // Windows programs are told this DPI, one monitor, the whole screen.
    const WindowsDesktop desktop = session.windowsDesktop();
    ASSERT_EQ(desktop.dpi, static_cast<int>(row.dpi)) << toString(desktop);
    ASSERT_EQ(desktop.monitors.size(), 1u) << toString(desktop);
    EXPECT_EQ(desktop.monitors[0].area, screen) << toString(desktop);

    // The launcher: its pixel size, where the rule puts it, centred.
    const Placement launcher = waitUntilPlaced(session, launcherFacts, desktop);
    ASSERT_TRUE(launcher.rect) << "no window rectangle for the launcher";
    testing::Test::RecordProperty("launcher_" + std::to_string(row.dpi), toString(*launcher.rect));
    testing::Test::RecordProperty("awareness_" + std::to_string(row.dpi), launcher.rect->dpiAwareness);
    EXPECT_TRUE(launcher.placed) << describe("the launcher", launcher, desktop);
    // Drawn pixel for pixel: a program unaware of DPI is stretched (Wine 10
    // says what the program asked for; Wine 8 makes every program aware).
    EXPECT_GE(launcher.rect->dpiAwareness, 1)
        << "the launcher's DPI awareness (0 unaware, 1 system, 2 per monitor)";
    EXPECT_EQ(offCentre(outerRect(*launcher.rect)), 0.0) << toString(*launcher.rect);
    const auto where = session.geometry(session.launcherWindow());
    ASSERT_TRUE(where);
    ASSERT_EQ(where->width, static_cast<unsigned>(launcherFacts.width));
    ASSERT_EQ(where->height, static_cast<unsigned>(launcherFacts.height));

    // Its first frame, pixel for pixel the one at the reference DPI.
    const std::optional<Screenshot> seen =
        session.x().capture(where->x, where->y, where->width, where->height);
    ASSERT_TRUE(seen) << "the launcher "
                      << session.x().describePlace(where->x, where->y, where->width, where->height);
    const Screenshot& shot = *seen;
    if (!reference.launcher) {
        reference.launcher = shot;
    } else {
        const std::size_t differing = differingPixels(shot, *reference.launcher);
        testing::Test::RecordProperty("launcher_pixels_differing_" + std::to_string(row.dpi),
                                      std::to_string(differing));
        EXPECT_EQ(differing, 0u) << "of the launcher's " << shot.pixels().size() << " pixels";
    }
    EXPECT_EQ(readBytes(settingsFileIn(session.appdataFolder())), settingsText(firstRun1280x1024));

    // The dialog: its drawing area's pixel size, inside the frame Windows
    // draws at this DPI, where the rule puts it, centred within a pixel.
    XWindowId dialog = 0;
    ASSERT_TRUE(winetest::openDialog(session, dialog));
    const Placement opened = waitUntilPlaced(session, dialogFacts, desktop);
    ASSERT_TRUE(opened.rect) << "no window rectangle for the dialog";
    testing::Test::RecordProperty("dialog_" + std::to_string(row.dpi), toString(*opened.rect));
    EXPECT_TRUE(opened.placed) << describe("the dialog", opened, desktop);
    EXPECT_LE(offCentre(outerRect(*opened.rect)), 0.5) << toString(*opened.rect);
    // Wine's title bar grows with the DPI: the DPI reached the window.
    const int titleBar = frameOf(*opened.rect).top;
    EXPECT_GT(titleBar, 0) << "no title bar in Windows' account: " << toString(*opened.rect);
    if (!reference.titleBar)
        reference.titleBar = titleBar;
    else
        EXPECT_GT(titleBar, *reference.titleBar) << "the dialog's title bar is no taller than at 96 DPI";
    const auto dialogWhere = session.geometry(dialog);
    ASSERT_TRUE(dialogWhere);
    EXPECT_EQ(dialogWhere->width, static_cast<unsigned>(dialogFacts.width));
    EXPECT_EQ(dialogWhere->height, static_cast<unsigned>(dialogFacts.height));

    // Its controls where the 96 DPI layout puts them: VSync, then Accept.
    const DialogPicture shown = waitForSettledDialog(session, dialog, layout);
    ASSERT_TRUE(shown.settled) << "the dialog does not show its controls: " << shown.lastSeen;
    ASSERT_TRUE(toggleCheckbox(session, dialog, layout.control("VSync"))) << "VSync shows no tick";
    ASSERT_TRUE(holdClickControl(session, dialog, layout.control("Accept")));
    EXPECT_TRUE(session.waitUntilHidden(dialog)) << "the dialog stays open after Accept";
    // The dialog saves once its window has closed.
    GraphicsSettings accepted = firstRun1280x1024;
    accepted.antialiasing = 1;
    const std::filesystem::path file = settingsFileIn(session.appdataFolder());
    waitUntil([&] { return readBytes(file) == settingsText(accepted); }, screenTimeout);
    EXPECT_EQ(readBytes(file), settingsText(accepted));
}

TEST(WineDpi, WindowsKeepTheirPixelSizesAndPicturesCentredAndTheDialogAnswersClicks)
{
    const DialogLayout layout = measureDialog(firstRun1280x1024);
    Reference reference;
    for (const DpiRow& row : dpiRows) {
        SCOPED_TRACE(std::to_string(row.dpi) + " DPI (" + row.scaling + ")");
        checkAtDpi(row, layout, reference);
        // A row that could not go on says what it saw; the next would only
        // say it again.
        if (HasFatalFailure())
            return;
        if (!reference.launcher || !reference.titleBar)
            FAIL() << "the reference row saw no launcher frame or no dialog to compare with";
    }
}

} // namespace
