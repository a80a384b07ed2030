// Waiting for a condition by polling it, for tests that watch another
// process or a window system: never a fixed sleep, always a bounded wait.
//
// A start (a server accepting clients, a window on screen) has two bounds: a
// limit, after which the test gives up and fails, and a budget, what it
// takes on a loaded two-core machine with room to spare. A start over its
// budget still passes, with one warning line on standard error ("slow
// start: ..."), which ctest keeps in Testing/Temporary/LastTest.log for
// passing tests too. A failure there would flake whenever the machine is
// busy; the warning shows a start that slows from 1 s to 25 s, and the limit
// still catches one that never comes.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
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

/// The two bounds of a start.
struct StartLimits {
    std::chrono::milliseconds budget; ///< longer than this: a warning line
    std::chrono::milliseconds limit;  ///< longer than this: the start has failed
};

/// Prints the warning line for a start of `what` that took `took`, when
/// that is over its budget.
inline void reportSlowStart(const std::string& what, std::chrono::steady_clock::duration took,
                            const StartLimits& limits)
{
    if (took <= limits.budget)
        return;
    const auto milliseconds = [](auto duration) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
    };
    std::fprintf(stderr, "slow start: %s took %lld ms; its budget is %lld ms, its limit %lld ms\n",
                 what.c_str(), milliseconds(took), milliseconds(limits.budget), milliseconds(limits.limit));
    std::fflush(stderr);
}

/// waitUntil for a start named `what`: gives up after the limit, and
/// reports a success that came after the budget (see reportSlowStart).
template <class Condition>
bool waitForStart(const std::string& what, const StartLimits& limits, Condition condition,
                  std::chrono::microseconds interval = 10ms)
{
    const auto started = std::chrono::steady_clock::now();
    const bool done = waitUntil(condition, limits.limit, interval);
    if (done)
        reportSlowStart(what, std::chrono::steady_clock::now() - started, limits);
    return done;
}

} // namespace testsupport
