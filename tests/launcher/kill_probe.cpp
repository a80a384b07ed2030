// A window test program for the kill test (kill_test.cpp) to kill in the
// middle of its work: it starts the launcher through LauncherSession, as
// the window tests do, on a display of its own (with a window manager when
// one is named), writes "ready" to descriptor 3 once the launcher's first
// frame is on screen, and then waits until whoever started it closes the
// other end of that pipe (or 120 s pass).
//
//   quorvel_kill_probe [WINDOW-MANAGER]
#include "launcher_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

#include <poll.h>
#include <unistd.h>

namespace {

// The descriptor the probe reports on.
constexpr int reportFd = 3;
// How long the probe waits to be killed.
constexpr int waitMilliseconds = 120000;

} // namespace

int main(int argc, char** argv)
{
    try {
        // The launcher on screen, as in a window test.
        launchertest::LauncherSession::Options options;
        if (argc > 1)
            options.windowManager = argv[1];
        launchertest::LauncherSession session(options);
        session.start();
        if (testing::Test::HasFatalFailure())
            return 1;

        // Ready; then held until the reader closes its end (POLLERR).
        constexpr char ready[] = "ready\n";
        if (write(reportFd, ready, sizeof ready - 1) != static_cast<ssize_t>(sizeof ready - 1))
            return 1;
        pollfd held{reportFd, 0, 0};
        poll(&held, 1, waitMilliseconds);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kill probe: %s\n", error.what());
        return 1;
    }
}
