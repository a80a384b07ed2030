// A real X server with several monitors, owned by a test: Debian's Xorg with
// the dummy video driver, whose RandR outputs (DUMMY0 … DUMMY15) are laid
// out with xrandr into any arrangement of monitors, without a screen or a
// GPU. Ready for clients, laid out and checked when the constructor returns;
// stopped on destruction.
#pragma once

#include "temporary_folder.h"
#include "x_server_process.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

/// One monitor of a layout: where it lies on the X screen, its size, and
/// whether it is the primary one.
struct Monitor {
    int x = 0;               ///< left edge on the screen
    int y = 0;               ///< top edge on the screen
    unsigned int width = 0;  ///< pixels across
    unsigned int height = 0; ///< pixels down
    bool primary = false;    ///< RandR's primary output

    bool operator==(const Monitor&) const = default;
};

/// "1920x1080+0+0 primary", for failure messages.
std::string toString(const Monitor& monitor);
/// Every monitor of a list in turn, separated by "; ".
std::string toString(const std::vector<Monitor>& monitors);

/// The size of the smallest screen whose origin is the top-left corner and
/// that holds every monitor of a layout, as {width, height}. Throws
/// std::invalid_argument for an empty monitor or one left of or above the
/// origin.
std::pair<unsigned int, unsigned int> screenSizeFor(const std::vector<Monitor>& monitors);

/// An Xorg server with the dummy driver on a free display number, its
/// outputs arranged as the given monitors.
class XorgDummyServer {
public:
    /// Why such a server cannot run here (not root, Xorg, its dummy driver
    /// or xrandr missing); nothing when it can. Tests skip with this reason.
    static std::optional<std::string> unavailableReason();

    /// Starts the server, waits (up to 30 s; over 5 s is reported as a slow
    /// start) until it accepts clients, gives output DUMMYi the place and
    /// size of `monitors[i]` in one xrandr call (with the screen just large
    /// enough for all), and checks with
    /// `xrandr --listmonitors` that every monitor lies where it should.
    /// Throws std::runtime_error when any of it fails; the message holds
    /// what the server reported.
    explicit XorgDummyServer(const std::vector<Monitor>& monitors);
    /// Stops the server (SIGTERM, then SIGKILL after 5 s) and reaps it.
    ~XorgDummyServer() = default;

    XorgDummyServer(const XorgDummyServer&) = delete;
    XorgDummyServer& operator=(const XorgDummyServer&) = delete;

    /// The display name for DISPLAY, such as ":3".
    const std::string& display() const { return display_; }
    /// The monitors, as laid out and checked.
    const std::vector<Monitor>& monitors() const { return monitors_; }
    /// The primary monitor of the layout.
    const Monitor& primary() const;

    /// The RandR monitors the server reports now (`xrandr --listmonitors`),
    /// in its order. Throws std::runtime_error when xrandr fails.
    std::vector<Monitor> listMonitors();

    /// The server's log file, for failure messages.
    std::string log() const;

private:
    // Runs xrandr on the server; its output, or a runtime_error with it.
    std::string xrandr(const std::vector<std::string>& arguments);
    // Gives every output the mode of its monitor, then lays them out.
    void layOut();

    TemporaryFolder folder_{"quorvel-xorg-"};
    std::vector<Monitor> monitors_;
    std::optional<XServerProcess> server_; // stopped before its folder goes
    std::string display_;
};

} // namespace testsupport
