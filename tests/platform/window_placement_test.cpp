// Where a window opens: the choice of the primary monitor from the system's
// list, the part of it that monitors overlapping it (mirrors) show too, and
// the window's position: whole on the primary in every layout, on the shared
// part where that holds it; by the drawing area and by the visible frame of
// a framed window, on monitors anywhere on the desktop and smaller than the
// window.
#include "platform/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace platform {

void PrintTo(const DesktopRect& r, std::ostream* out)
{
    *out << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

} // namespace platform

namespace sf {

void PrintTo(const Vector2i& p, std::ostream* out) { *out << p.x << ", " << p.y; }

} // namespace sf

namespace {

using namespace platform;

TEST(PrimaryMonitor, IsTheMarkedOneElseTheOriginsElseTheFirst)
{
    const DesktopRect left{0, 0, 1920, 1080};
    const DesktopRect right{1920, 0, 1920, 1080};
    const DesktopRect above{0, 0, 1920, 1080};
    const DesktopRect below{0, 1080, 1680, 1050};
    const DesktopRect leftOfOrigin{-1280, 0, 1280, 1024};
    struct Case {
        const char* name;
        std::vector<Monitor> monitors;
        std::optional<DesktopRect> expected;
    };
    const Case cases[] = {
        {"one monitor", {{left, false}}, left},
        {"the primary on the right", {{left, false}, {right, true}}, right},
        {"the primary below", {{above, false}, {below, true}}, below},
        {"three, the primary in the middle",
         {{left, false}, {right, true}, {{3840, 0, 1920, 1080}, false}},
         right},
        {"two marked: the first so marked", {{right, true}, {left, true}}, right},
        {"none marked: the one at the origin", {{right, false}, {left, false}}, left},
        {"none marked, the origin's one reaching across it (Windows)",
         {{leftOfOrigin, false}, {{-10, -10, 1940, 1100}, false}},
         DesktopRect({-10, -10, 1940, 1100})},
        {"none marked, none at the origin: the first",
         {{right, false}, {{3840, 0, 1920, 1080}, false}},
         right},
        {"a marked one without area is passed over", {{{0, 0, 0, 1080}, true}, {right, false}}, right},
        {"no monitor", {}, std::nullopt},
        {"only monitors without area", {{{0, 0, 1920, 0}, true}}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choosePrimaryMonitor(c.monitors), c.expected) << c.name;
}

TEST(SharedArea, IsThePartOfThePrimaryThatEveryMonitorOverlappingItShows)
{
    const DesktopRect primary{0, 0, 1920, 1080};
    const DesktopRect mirror1360{0, 0, 1360, 768};
    const DesktopRect mirror1024{0, 0, 1024, 768};
    const DesktopRect right{1920, 0, 1920, 1080};
    struct Case {
        const char* name;
        std::vector<Monitor> monitors;
        std::optional<DesktopRect> expected;
    };
    const Case cases[] = {
        {"one monitor: all of it", {{primary, true}}, primary},
        {"side by side, touching at an edge: the primary whole", {{primary, true}, {right, false}}, primary},
        {"one above the other, touching: the primary whole",
         {{{0, -1080, 1920, 1080}, false}, {primary, true}},
         primary},
        {"mirrored by a smaller output: the smaller one", {{primary, true}, {mirror1360, false}}, mirror1360},
        {"the mirror listed first", {{mirror1024, false}, {primary, true}}, mirror1024},
        {"mirrored by a larger output: the primary", {{primary, true}, {{0, 0, 2560, 1440}, false}}, primary},
        {"mirrored by the same size", {{primary, true}, {primary, false}}, primary},
        {"two mirrors of different shapes: what both show",
         {{primary, true}, {mirror1360, false}, {{0, 0, 1280, 1024}, false}},
         DesktopRect({0, 0, 1280, 768})},
        {"overlapped in part",
         {{primary, true}, {{1280, 0, 1920, 1080}, false}},
         DesktopRect({1280, 0, 640, 1080})},
        {"overlapped from above left (Windows)",
         {{primary, true}, {{-100, -100, 1124, 868}, false}},
         DesktopRect({0, 0, 1024, 768})},
        {"the primary on the right, mirrored at its corner, a monitor beside",
         {{primary, false}, {right, true}, {{1920, 0, 1280, 720}, false}},
         DesktopRect({1920, 0, 1280, 720})},
        {"none marked: the origin's one, narrowed by its mirror",
         {{right, false}, {primary, false}, {mirror1024, false}},
         mirror1024},
        {"a monitor without area on the primary is passed over",
         {{primary, true}, {{0, 0, 0, 768}, false}, {{0, 0, 1024, 0}, false}},
         primary},
        {"overlapping monitors that share no part: the primary whole",
         {{primary, true}, {{0, 0, 800, 600}, false}, {{1120, 480, 800, 600}, false}},
         primary},
        {"far edges do not wrap",
         {{{2147483000, 0, 4294967295u, 100}, true}, {{0, 0, 4294967295u, 4294967295u}, false}},
         DesktopRect({2147483000, 0, 2147484295u, 100})},
        {"no monitor", {}, std::nullopt},
        {"only monitors without area", {{{0, 0, 1920, 0}, true}, {{0, 0, 0, 1080}, false}}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseSharedArea(c.monitors), c.expected) << c.name;
}

// A window on one monitor: the rule's arithmetic.
sf::Vector2i positionOnOneMonitor(DesktopRect monitor, sf::Vector2u window, FrameExtents frame = {})
{
    return chooseWindowPosition(Desktop{{{monitor, true}}}, window, frame);
}

TEST(WindowPlacement, WholeOnThePrimaryInEveryLayoutOnTheSharedPartWhereItFits)
{
    // 1920 x 1080 primaries at the origin, with a second output placed by
    // hand, cloned or overlapping in part; the launcher (684 x 468, no
    // frame) and the dialog (530 x 420 under metacity's 37-row title bar).
    const DesktopRect primary{0, 0, 1920, 1080};
    const sf::Vector2u launcher{684, 468};
    const sf::Vector2u dialog{530, 420};
    const FrameExtents titleBar{0, 0, 37, 0};
    struct Case {
        const char* name;
        DesktopRect second;
        sf::Vector2i launcher;
        sf::Vector2i dialog;
    };
    const Case cases[] = {
        {"beside, touching at an edge", {1920, 0, 1920, 1080}, {618, 306}, {695, 311}},
        {"one column shared", {1919, 0, 1920, 1080}, {618, 306}, {695, 311}},
        {"320 columns shared", {1600, 0, 1920, 1080}, {618, 306}, {695, 311}},
        {"the bottom 80 rows shared", {0, 1000, 1920, 1080}, {618, 306}, {695, 311}},
        {"a clone of 1360 x 768", {0, 0, 1360, 768}, {338, 150}, {415, 155}},
        {"a clone of 1024 x 768", {0, 0, 1024, 768}, {170, 150}, {247, 155}},
        // Too small for the launcher, which opens whole on the primary, at
        // its centre; the dialog fits it.
        {"a clone of 640 x 480", {0, 0, 640, 480}, {618, 306}, {55, 11}},
        {"a large part shared (1200 columns)", {720, 0, 1920, 1080}, {978, 306}, {1055, 311}},
        // 440 rows hold the dialog's drawing area, not its title bar too.
        {"440 rows shared", {0, 640, 1920, 1080}, {618, 306}, {695, 311}},
        {"460 rows shared", {0, 620, 1920, 1080}, {618, 306}, {695, 621}},
    };
    for (const Case& c : cases) {
        for (const bool secondListedFirst : {false, true}) {
            const Desktop desktop{secondListedFirst
                                      ? std::vector<Monitor>{{c.second, false}, {primary, true}}
                                      : std::vector<Monitor>{{primary, true}, {c.second, false}}};
            EXPECT_EQ(chooseWindowPosition(desktop, launcher), c.launcher) << "the launcher, " << c.name;
            EXPECT_EQ(chooseWindowPosition(desktop, dialog, titleBar), c.dialog) << "the dialog, " << c.name;
        }
    }
}

TEST(WindowPlacement, ALargerWindowHasItsCornerOnThePrimarysWhereItDoesNotFit)
{
    // A 640 x 480 primary and a 1920 x 1080 monitor to its right: the
    // 684-column launcher starts at the primary's left edge, centred in its
    // height, on the primary's side of the desktop.
    const Desktop desktop{{{{0, 0, 640, 480}, true}, {{640, 0, 1920, 1080}, false}}};
    EXPECT_EQ(chooseWindowPosition(desktop, {684, 468}), sf::Vector2i(0, 6));
    EXPECT_EQ(chooseWindowPosition(Desktop{}, {684, 468}), sf::Vector2i(0, 0)) << "no monitor at all";
}

TEST(WindowPlacement, CentresOnTheMonitorAndNeverGoesAboveOrLeftOfIt)
{
    struct Case {
        DesktopRect monitor;
        sf::Vector2u window;
        sf::Vector2i expected;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {684, 468}, {618, 306}},
        {{0, 0, 1024, 768}, {684, 468}, {170, 150}},
        {{0, 0, 1280, 1024}, {530, 420}, {375, 302}},
        {{1920, 0, 1920, 1080}, {684, 468}, {2538, 306}}, // the right one of two
        {{0, 1080, 1680, 1050}, {684, 468}, {498, 1371}}, // below another
        {{-1280, -200, 1280, 1024}, {684, 468}, {-982, 78}},
        {{0, 0, 3440, 1440}, {684, 468}, {1378, 486}},
        {{0, 0, 685, 469}, {684, 468}, {0, 0}}, // one spare pixel: halves round down
        {{0, 0, 684, 468}, {684, 468}, {0, 0}},
        {{0, 0, 640, 480}, {684, 468}, {0, 6}}, // too narrow: pinned to the left edge
        {{1920, 0, 600, 400}, {684, 468}, {1920, 0}},
        {{0, 0, 1360, 768}, {684, 468}, {338, 150}},
        {{1280, 0, 640, 1080}, {684, 468}, {1280, 306}}, // too narrow, away from the origin: never left of it
        {{0, 0, 0, 0}, {684, 468}, {0, 0}},
        {{0, 0, 4294967295u, 100}, {1, 4294967295u}, {2147483647, 0}},  // no wrap-around
        {{2147483000, 0, 4294967295u, 100}, {1, 100}, {2147483647, 0}}, // kept within range
    };
    for (const Case& c : cases)
        EXPECT_EQ(positionOnOneMonitor(c.monitor, c.window), c.expected)
            << "monitor " << testing::PrintToString(c.monitor) << ", window " << c.window.x << "x"
            << c.window.y;
}

TEST(WindowPlacement, CentresAFramedWindowByItsVisibleFrame)
{
    // The corner returned is the window's position: the visible frame's
    // corner, less the invisible borders that lie beyond it on Windows.
    struct Case {
        const char* name;
        DesktopRect monitor;
        sf::Vector2u drawing;
        FrameExtents frame; // left, right, top, bottom, invisible left, invisible top
        sf::Vector2i expected;
    };
    const Case cases[] = {
        {"no frame: as by the drawing area", {0, 0, 1920, 1080}, {530, 420}, {}, {695, 330}},
        {"a title bar only", {0, 0, 1920, 1080}, {530, 420}, {0, 0, 37, 0}, {695, 311}},
        {"a title bar, on the right monitor of two",
         {1920, 0, 1920, 1080},
         {530, 420},
         {0, 0, 37, 0},
         {2615, 311}},
        {"borders on every side", {0, 0, 1920, 1080}, {530, 420}, {1, 1, 20, 1}, {694, 319}},
        {"uneven borders", {0, 0, 1024, 768}, {530, 420}, {8, 2, 31, 5}, {242, 156}},
        {"invisible resize borders left of the frame",
         {0, 0, 1920, 1080},
         {530, 420},
         {1, 1, 31, 1, 7, 0},
         {687, 314}},
        {"a frame that fills the spare room", {0, 0, 532, 441}, {530, 420}, {1, 1, 20, 1}, {0, 0}},
        {"a frame larger than the spare room", {0, 0, 530, 430}, {530, 420}, {3, 3, 22, 3}, {0, 0}},
        {"a huge frame does not wrap",
         {0, 0, 1920, 1080},
         {4294967295u, 4294967295u},
         {2147483647, 2147483647, 2147483647, 2147483647},
         {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(positionOnOneMonitor(c.monitor, c.drawing, c.frame), c.expected) << c.name;
}

} // namespace
