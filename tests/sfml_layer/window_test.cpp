// The SFML layer's window parts on a display of their own: the video mode a
// window opens with, the desktop's size, the native handle as X11 knows it,
// and events polled and waited for.
#include "sfml_layer/events.h"
#include "sfml_layer/graphics.h"

#include "polling.h"
#include "x_display.h"
#include "xdotool.h"
#include "xvfb_server.h"

#include <SFML/Window/Window.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using namespace testsupport;
using sfml_layer::EventKind;

// One Xvfb server for the whole test program, started on first use.
const XvfbServer& display()
{
    static const XvfbServer server(1024, 768);
    return server;
}

// A limit for a blocking wait on a window's events: once it expires, the
// window is resized (through xdotool), and the resized event ends the wait.
class WaitLimit {
public:
    WaitLimit(const std::string& display, XWindowId window, std::chrono::milliseconds limit)
        : watcher_([this, display, window, limit] {
            std::unique_lock lock(mutex_);
            if (finished_.wait_for(lock, limit, [this] { return done_; }))
                return;
            expired_ = true;
            lock.unlock();
            try {
                Xdotool(display).run({"windowsize", std::to_string(window), "121", "91"});
            } catch (const std::exception& error) {
                std::fprintf(stderr, "cannot wake the wait: %s\n", error.what());
            }
        })
    {}
    ~WaitLimit()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_one();
        watcher_.join();
    }

    WaitLimit(const WaitLimit&) = delete;
    WaitLimit& operator=(const WaitLimit&) = delete;

    /// True once the limit has passed.
    bool expired() const { return expired_; }

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::atomic<bool> expired_ = false;
    std::thread watcher_; // last: it uses the members above
};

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

    // Waited for: the next request, read through every other event; a wait
    // that outlasts its limit is woken by a resize and fails.
    const auto handle = static_cast<XWindowId>(sfml_layer::nativeHandle(window));
    ASSERT_TRUE(x.sendCloseRequest(handle));
    const WaitLimit limit(display().display(), handle, 10s);
    std::optional<sf::Event> event;
    do
        event = sfml_layer::waitEvent(window);
    while (event && sfml_layer::readEvent(*event).kind != EventKind::closed && !limit.expired());
    EXPECT_FALSE(limit.expired()) << "no closed event came within 10 s";
    EXPECT_TRUE(event.has_value()) << "waiting ended without the closed event";
}

} // namespace
