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
//
// A wait need not run to its limit to fail: a condition may also answer that
// what it waits for will not come (the program has ended, or keeps showing
// something else, see FrameWatch::lookSettled), which ends the wait at once.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <type_traits>

namespace testsupport {

using namespace std::chrono_literals;

/// What one look of a wait found, for conditions that can tell more than
/// "not yet": what the wait is for (met), not yet (notYet), or something
/// else that will stay (settledOtherwise), which ends the wait at once.
enum class Seen { met, notYet, settledOtherwise };

/// True when a look ends the wait: a true condition, or a Seen that is not
/// notYet.
inline bool endsTheWait(bool met) { return met; }
inline bool endsTheWait(Seen seen) { return seen != Seen::notYet; }

/// True when a look found what the wait is for.
inline bool isMet(bool met) { return met; }
inline bool isMet(Seen seen) { return seen == Seen::met; }

/// What a wait on `Condition` returns: Seen for a condition that returns
/// Seen, else bool (the condition's result taken as true or false).
template <class Condition>
using WaitResult = std::conditional_t<std::is_same_v<std::invoke_result_t<Condition&>, Seen>, Seen, bool>;

/// Calls `condition` until it ends the wait (see endsTheWait) or `timeout`
/// has passed, pausing `interval` between calls. Returns the last result,
/// so a condition that becomes true at the very end still counts.
template <class Condition>
WaitResult<Condition> waitUntil(Condition condition, std::chrono::milliseconds timeout,
                                std::chrono::microseconds interval = 10ms)
{
    const auto look = [&] { return static_cast<WaitResult<Condition>>(condition()); };
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    WaitResult<Condition> seen = look();
    while (!endsTheWait(seen)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return look();
        std::this_thread::sleep_for(interval);
        seen = look();
    }
    return seen;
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
/// Returns what waitUntil returns.
template <class Condition>
WaitResult<Condition> waitForStart(const std::string& what, const StartLimits& limits, Condition condition,
                                   std::chrono::microseconds interval = 10ms)
{
    const auto started = std::chrono::steady_clock::now();
    const WaitResult<Condition> seen = waitUntil(condition, limits.limit, interval);
    if (isMet(seen))
        reportSlowStart(what, std::chrono::steady_clock::now() - started, limits);
    return seen;
}

} // namespace testsupport
