// Centring a window on the desktop: the arithmetic, by the drawing area and
// by the outer rectangle of a framed window, including desktops smaller than
// the window.
#include "platform/window_placement.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(WindowPlacement, CentresAndNeverGoesAboveOrLeftOfTheOrigin)
{
    struct Case {
        sf::Vector2u desktop;
        sf::Vector2u window;
        sf::Vector2i expected;
    };
    const Case cases[] = {
        {{1920, 1080}, {684, 468}, {618, 306}},
        {{1024, 768}, {684, 468}, {170, 150}},
        {{1280, 1024}, {530, 420}, {375, 302}},
        {{685, 469}, {684, 468}, {0, 0}}, // one spare pixel: halves round down
        {{684, 468}, {684, 468}, {0, 0}},
        {{640, 480}, {684, 468}, {0, 6}}, // too narrow: pinned to the left edge
        {{600, 400}, {684, 468}, {0, 0}},
        {{0, 0}, {684, 468}, {0, 0}},
        {{4294967295u, 100}, {1, 4294967295u}, {2147483647, 0}}, // no wrap-around
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredPosition(c.desktop, c.window), c.expected)
            << "desktop " << c.desktop.x << "x" << c.desktop.y << ", window " << c.window.x << "x"
            << c.window.y;
}

TEST(WindowPlacement, CentresAFramedWindowByItsOuterRectangle)
{
    // The corner returned is the outer rectangle's, frame included.
    struct Case {
        const char* name;
        sf::Vector2u desktop;
        sf::Vector2u drawing;
        FrameExtents frame; // left, right, top, bottom
        sf::Vector2i expected;
    };
    const Case cases[] = {
        {"no frame: as by the drawing area", {1920, 1080}, {530, 420}, {}, {695, 330}},
        {"a title bar only", {1920, 1080}, {530, 420}, {0, 0, 37, 0}, {695, 311}},
        {"borders on every side", {1920, 1080}, {530, 420}, {1, 1, 20, 1}, {694, 319}},
        {"uneven borders", {1024, 768}, {530, 420}, {8, 2, 31, 5}, {242, 156}},
        {"a frame that fills the spare room", {532, 441}, {530, 420}, {1, 1, 20, 1}, {0, 0}},
        {"a frame larger than the spare room", {530, 430}, {530, 420}, {3, 3, 22, 3}, {0, 0}},
        {"a huge frame does not wrap",
         {1920, 1080},
         {4294967295u, 4294967295u},
         {2147483647, 2147483647, 2147483647, 2147483647},
         {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredFramePosition(c.desktop, c.drawing, c.frame), c.expected) << c.name;
}

} // namespace
