// Running a program as a child process of a test: in a chosen working
// directory, with chosen environment variables, its output captured in a
// file, and its exit awaited with a timeout.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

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
};

/// A running (or finished) child process. A child still running when its
/// owner goes away is killed and reaped, so no test leaves one behind.
class ChildProcess {
public:
    /// Starts the program. Throws std::runtime_error when it cannot be started.
    explicit ChildProcess(const ProcessOptions& options);
    /// Kills the child (SIGKILL) if it still runs, and reaps it.
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The child's process id.
    pid_t pid() const { return pid_; }

    /// Waits at most `timeout` for the child to end. Returns its exit code;
    /// a child ended by a signal gives 128 + the signal number, as in a shell.
    /// Returns nothing when the child still runs after the timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

    /// True while the child has not ended.
    bool running();

private:
    // Reaps the child without waiting; true once it has ended.
    bool reap();

    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

/// Runs a program to its end (at most `timeout`) and returns its exit code, or
/// nothing when it had to be killed.
std::optional<int> runProgram(const ProcessOptions& options, std::chrono::milliseconds timeout);

} // namespace testsupport
