// Centring a window on the desktop: the arithmetic, including desktops
// smaller than the window.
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

} // namespace
