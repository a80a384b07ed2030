// The one owner of a child process of a test: a program run with fork and
// exec (or a function run in a forked copy of the test program), in a chosen
// working directory, with chosen environment variables and descriptors.
//
// Nothing a test starts outlives it:
//   - the child gets a parent-death signal (SIGKILL) between fork and exec,
//     so it is killed when the test program dies, even by SIGKILL (a ctest
//     timeout). The kernel sends it when the *thread* that forked ends, so
//     start children from the main thread or from a thread that outlives
//     them (one that waits for them, as runProgram does);
//   - the child leads a process group of its own, and stopping it (or
//     destroying its owner) ends the whole group: SIGTERM, a grace period,
//     then SIGKILL, and the child is always reaped.
// Grandchildren that leave the group (a program that daemonizes, such as
// wineserver, which starts its own session) are out of reach of both: they
// must end by themselves once their clients are gone (wineserver does, a few
// seconds after the last Wine process).
//
// Every wait has a limit.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

using namespace std::chrono_literals;

/// How to start a child process.
struct ProcessOptions {
    std::filesystem::path program;                  ///< the file to run; not searched on the PATH
    std::vector<std::string> arguments;             ///< arguments after the program name
    std::filesystem::path workingDirectory;         ///< empty: the test's own
    std::map<std::string, std::string> environment; ///< set in the child, on top of the test's own
    std::vector<std::string> unsetEnvironment;      ///< names left out of the child's environment
    std::filesystem::path outputFile;               ///< standard output and error go here; empty: /dev/null
    std::filesystem::path errorFile; ///< standard error alone goes here; empty: with the output
    /// Further descriptors the child starts with, by number, each open
    /// read-only on a file and inherited across exec (as if leaked by a parent).
    std::map<int, std::filesystem::path> extraFiles;
    /// The descriptor number (3 or more) at which the child finds the write
    /// end of a pipe whose read end the test keeps, for what the child
    /// reports (an X server's -displayfd); see ChildProcess::readLine. None:
    /// no such pipe.
    std::optional<int> reportDescriptor;
    /// How long stop() waits after SIGTERM before it sends SIGKILL.
    std::chrono::milliseconds stopGrace = 5s;
};

/// A running (or ended) child process. It is stopped (see stop) when its
/// owner goes away.
class ChildProcess {
public:
    /// Starts the program. Throws std::runtime_error when it cannot be
    /// started (the message says why: fork, a file to open, exec).
    explicit ChildProcess(const ProcessOptions& options);
    /// Runs `body` in a forked copy of the test program, which exits with
    /// its return value (with 70 when it throws). The copy keeps the test's
    /// descriptors; only the calling thread exists in it, so `body` must not
    /// wait for locks another thread may hold. A copy that changes its user
    /// loses the parent-death signal (the kernel clears it). Throws
    /// std::runtime_error when fork fails.
    explicit ChildProcess(const std::function<int()>& body, std::chrono::milliseconds stopGrace = 0ms);
    /// Stops the child and its group (see stop).
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The child's process id, also its process group's.
    pid_t pid() const { return pid_; }

    /// Waits at most `timeout` for the child to end. Returns its exit code;
    /// a child ended by a signal gives 128 + the signal number, as in a shell.
    /// Returns nothing when the child still runs after the timeout. The
    /// ended child stays unreaped (a zombie) until stop, so its process
    /// group cannot be mistaken for another until then.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

    /// True while the child has not ended.
    bool running();

    /// Sends `signal` to the child alone; nothing once it has been reaped.
    void signal(int signal);

    /// Waits at most `timeout` until the child is stopped (by SIGSTOP);
    /// false when it ends instead or is still running.
    bool waitUntilStopped(std::chrono::milliseconds timeout);

    /// Reads one line (without its newline) from the report pipe (see
    /// ProcessOptions::reportDescriptor), waiting at most `timeout`.
    /// Nothing on timeout, or when the child closes its end first.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);

    /// Ends the child's process group: SIGTERM, up to the grace period for
    /// the child to end, then SIGKILL to whatever of the group is left; then
    /// reaps the child. Returns its exit code; nothing when it has not
    /// ended even 10 s after SIGKILL (a warning line says so). Only the
    /// first call that reaps the child acts.
    std::optional<int> stop();

private:
    // Makes the child's process group and lets it go on to exec or `body`.
    void forkChild(const std::function<void()>& inChild);
    // Notes the child's end without reaping it; true once it has ended.
    bool observeExit();

    pid_t pid_ = -1;
    int reportFd_ = -1;
    std::string reportBuffer_;
    std::chrono::milliseconds stopGrace_;
    std::optional<int> exitCode_;
    bool reaped_ = false;
};

/// Runs a program to its end (at most `timeout`) and returns its exit code, or
/// nothing when it had to be stopped.
std::optional<int> runProgram(const ProcessOptions& options, std::chrono::milliseconds timeout);

} // namespace testsupport
