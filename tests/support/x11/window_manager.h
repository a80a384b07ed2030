// A real window manager (metacity, openbox) on a test's own X display, so the
// program under test gets what it gets on a desktop: frames and title bars,
// the manager's placement and focus, and its close requests. The manager is
// a ChildProcess: stopped with its owner, killed with the test program.
#pragma once

#include "child_process.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace testsupport {

/// A window manager running on one display until destruction.
class WindowManager {
public:
    /// Starts `program` (a manager from /usr/bin, such as "metacity") with
    /// --replace on `display`, its output in `outputFile` (empty: discarded)
    /// and `environment` set besides DISPLAY (such as LD_PRELOAD), and waits
    /// (up to 30 s; over 5 s is reported as a slow start) until it is ready
    /// to manage a new window: it has announced itself on the root window
    /// (_NET_SUPPORTING_WM_CHECK names a window that names itself), then
    /// listed a window of the test's own in _NET_CLIENT_LIST and dropped it
    /// again once that window was destroyed. The announcement alone comes
    /// too early: openbox leaves a window mapped right after it unmanaged.
    /// Nothing of the test's window is left when this returns.
    /// Throws std::runtime_error, saying how far the manager came, when it
    /// ends or is not ready in time.
    WindowManager(const std::string& program, const std::string& display,
                  const std::filesystem::path& outputFile = {},
                  const std::map<std::string, std::string>& environment = {});

    /// The manager's program name, as given.
    const std::string& program() const { return program_; }

private:
    std::string program_;
    std::unique_ptr<ChildProcess> process_;
};

} // namespace testsupport
