// Start-up phase marks, for the start-up benchmark only.
//
// Built with QUORVEL_STARTUP_MARKS (QuorvelLauncherFirstFrame and the
// benchmark's floor program, never the shipped launcher), each call
// markStartupPhase("window") writes one line to the standard error while the
// environment variable QUORVEL_STARTUP_MARKS is set:
//
//   startup-mark window 11619469414071
//
// the phase that has just ended and the steady clock's time in nanoseconds.
// scripts/run-benchmarks.sh collects the lines and the start-up reporter
// (bench/report) turns them into each phase's time, so that a start-up slower
// than its floor can be located phase by phase. Without the variable nothing
// is written, so the timed runs of the same program are not slowed. Built
// without the definition, the call is empty.
#pragma once

#ifdef QUORVEL_STARTUP_MARKS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#endif

namespace launcher {

/// Marks the end of the start-up phase `phaseEnded` (one word) for the
/// start-up benchmark, as described above; does nothing in other builds.
inline void markStartupPhase([[maybe_unused]] const char* phaseEnded)
{
#ifdef QUORVEL_STARTUP_MARKS
    // The time first, so that the check and the write fall on the next phase.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    if (std::getenv("QUORVEL_STARTUP_MARKS") == nullptr)
        return;
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    std::fprintf(stderr, "startup-mark %s %lld\n", phaseEnded, static_cast<long long>(nanoseconds));
#endif
}

} // namespace launcher
