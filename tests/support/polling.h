// Waiting for a condition by polling it, for tests that watch another
// process or a window system: never a fixed sleep, always a bounded wait.
#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

using namespace std::chrono_literals;

/// Calls `condition` until it returns true or `timeout` has passed, pausing
/// `interval` between calls. Returns the last result, so a condition that
/// becomes true at the very end still counts.
template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds timeout,
               std::chrono::microseconds interval = 10ms)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(interval);
    }
    return true;
}

} // namespace testsupport
