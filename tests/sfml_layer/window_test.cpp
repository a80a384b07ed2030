// The SFML layer's window parts on a display of their own: the video mode a
// window opens with, the desktop's size, the native handle as X11 knows it,
// and events polled and waited for.
#include "sfml_layer/events.h"
#include "sfml_layer/graphics.h"

#include "polling.h"
#include "x_display.h"
#include "xvfb_server.h"

#include <SFML/Window/Window.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using namespace testsupport;
using sfml_layer::EventKind;

// One Xvfb server for the whole test program, started on first use.
const XvfbServer& display()
{
    static const XvfbServer server(1024, 768);
    return server;
}

class SfmlLayerWindow : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("DISPLAY", display().display().c_str(), 1); }
};

TEST_F(SfmlLayerWindow, OpensWithTheVideoModesSizeAndKnowsTheDesktopsSize)
{
    const sf::Window window(sfml_layer::videoMode({200, 150}), "layer window", sf::Style::None);
    EXPECT_EQ(sf::Vector2u(200, 150), window.getSize());
    EXPECT_EQ(sf::Vector2u(1024, 768), sfml_layer::desktopSize());
}

TEST_F(SfmlLayerWindow, TheNativeHandleIsTheWindowAsX11SeesIt)
{
    const sf::Window window(sfml_layer::videoMode({210, 140}), "layer handle", sf::Style::None);
    XDisplay x(display().display());
    const std::optional<XWindowId> found = x.findWindow("layer handle");
    ASSERT_TRUE(found) << "no window of that title";
    EXPECT_EQ(*found, static_cast<XWindowId>(sfml_layer::nativeHandle(window)));
    const auto where = x.geometry(*found);
    ASSERT_TRUE(where);
    EXPECT_EQ(210u, where->width);
    EXPECT_EQ(140u, where->height);
}

TEST_F(SfmlLayerWindow, ACloseRequestIsPolledAndWaitedForAsAClosedEvent)
{
    sf::Window window(sfml_layer::videoMode({120, 90}), "layer events", sf::Style::None);
    XDisplay x(display().display());

    // Polled: the queue gives the request among whatever else came, then
    // runs dry without waiting.
    ASSERT_TRUE(x.sendCloseRequest(static_cast<XWindowId>(sfml_layer::nativeHandle(window))));
    const bool polled = waitUntil(
        [&] {
            while (const std::optional<sf::Event> event = sfml_layer::pollEvent(window))
                if (sfml_layer::readEvent(*event).kind == EventKind::closed)
                    return true;
            return false;
        },
        5s);
    EXPECT_TRUE(polled) << "no closed event came";
    while (sfml_layer::pollEvent(window)) {}
    EXPECT_FALSE(sfml_layer::pollEvent(window).has_value());

    // Waited for: the next request, read through every other event.
    ASSERT_TRUE(x.sendCloseRequest(static_cast<XWindowId>(sfml_layer::nativeHandle(window))));
    std::optional<sf::Event> event;
    do
        event = sfml_layer::waitEvent(window);
    while (event && sfml_layer::readEvent(*event).kind != EventKind::closed);
    EXPECT_TRUE(event.has_value()) << "waiting ended without the closed event";
}

} // namespace
