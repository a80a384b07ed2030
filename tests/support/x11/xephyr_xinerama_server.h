// A real X server whose monitors are Xinerama's screens and nothing else:
// Xephyr, nested in an Xvfb of its own, with one screen per monitor placed
// where the layout says, Xinerama on and RandR left out, as on servers that
// offer Xinerama without RandR 1.5's monitors. Xinerama marks no screen
// primary; its first screen is the primary one. Ready for clients and checked
// when the constructor returns; stopped on destruction.
#pragma once

#include "temporary_folder.h"
#include "x_server_process.h"
#include "xorg_dummy_server.h"
#include "xvfb_server.h"

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// An Xephyr server on a free display number, its Xinerama screens laid out
/// as the given monitors, without RandR.
class XephyrXineramaServer {
public:
    /// Why such a server cannot run here (Xephyr or xdpyinfo missing);
    /// nothing when it can. Tests skip with this reason.
    static std::optional<std::string> unavailableReason();

    /// Starts the host Xvfb and Xephyr on it with screen i at the place and
    /// size of `heads[i]` (the first one, and only it, marked primary),
    /// waits (up to 30 s each; over 3 s for Xvfb, 5 s for Xephyr is reported
    /// as a slow start) until they accept clients, and checks with
    /// `xdpyinfo` that Xinerama reports those screens in that order and that
    /// RandR is absent. Throws std::runtime_error when any of it fails; the
    /// message holds what the server reported.
    explicit XephyrXineramaServer(const std::vector<Monitor>& heads);
    /// Stops Xephyr, then its host (SIGTERM, then SIGKILL after 5 s each).
    ~XephyrXineramaServer() = default;

    XephyrXineramaServer(const XephyrXineramaServer&) = delete;
    XephyrXineramaServer& operator=(const XephyrXineramaServer&) = delete;

    /// The display name for DISPLAY, such as ":3".
    const std::string& display() const { return display_; }
    /// The screens, as laid out and checked; the first is the primary.
    const std::vector<Monitor>& heads() const { return heads_; }

    /// The Xinerama screens the server reports now (`xdpyinfo -ext
    /// XINERAMA`), in its order, the first marked primary. Throws
    /// std::runtime_error when xdpyinfo fails or RandR is there.
    std::vector<Monitor> listHeads();

private:
    // Runs xdpyinfo on the server with `arguments`; its output, or a
    // runtime_error with it.
    std::string xdpyinfo(const std::vector<std::string>& arguments);

    TemporaryFolder folder_{"quorvel-xephyr-"};
    std::vector<Monitor> heads_;
    std::optional<XvfbServer> host_;       // Xephyr's windows are on it
    std::optional<XServerProcess> server_; // stopped before its host
    std::string display_;
};

} // namespace testsupport
