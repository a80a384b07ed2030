// An X server run by a test (Xvfb, or Xorg with the dummy driver), started
// with -displayfd: the server picks a free display number and writes it to
// the given descriptor once it accepts connections, which is both the number
// and the sign that it is ready, so parallel tests never race for a number.
// The server is a ChildProcess: it dies with the test program, and is
// stopped (SIGTERM, up to 5 s, then SIGKILL) with its owner.
#pragma once

#include "child_process.h"
#include "polling.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

/// A running X server and its display name.
class XServerProcess {
public:
    /// Starts `program` with `arguments` and "-displayfd 3", its output in
    /// `outputFile` (empty: discarded), `environment` set on top of the
    /// test's own (a nested server's host DISPLAY), and waits for its display
    /// number within `limits` (a start over the budget is reported as slow).
    /// Throws std::runtime_error, naming the server as `name`, when it cannot
    /// be started, ends, or does not report in time.
    XServerProcess(const std::string& name, const std::filesystem::path& program,
                   const std::vector<std::string>& arguments, const std::filesystem::path& outputFile,
                   const StartLimits& limits, const std::map<std::string, std::string>& environment = {});

    /// The display name for DISPLAY, such as ":3".
    const std::string& display() const { return display_; }

private:
    ChildProcess process_;
    std::string display_;
};

} // namespace testsupport
