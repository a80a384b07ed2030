// One run of the Windows launcher from its zip, under Wine, on a private
// virtual display, for the Wine window tests (Linux side).
//
// The zip is unpacked into a fresh folder, where the Windows stand-ins
// become GameEngine.exe and unins000.exe; the launcher is started from that
// folder through the Windows runner program, which gives it an APPDATA of the
// test's own (Wine ignores the Linux one). The test watches its windows from
// outside through the X display and drives it with xdotool, holding each
// mouse button until the program has drawn the press.
#pragma once

#include "child_process.h"
#include "temporary_folder.h"
#include "x_display.h"
#include "xdotool.h"
#include "xvfb_server.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace winetest {

using namespace std::chrono_literals;

/// Bounds for a loaded two-core machine; Wine takes about 2 s to hide or
/// destroy a window when no window manager runs.
inline constexpr auto startTimeout = 60s;
inline constexpr auto screenTimeout = 20s;
inline constexpr auto exitTimeout = 30s;

/// A point on the screen.
struct Point {
    int x;
    int y;
};

/// A rectangle in a window's drawing area.
struct Area {
    int left;
    int top;
    int width;
    int height;
};

/// The files the Wine tests take from the two builds.
struct WineSetup {
    std::filesystem::path zip;        ///< dist/QuorvelLauncher-<version>-win64.zip
    std::filesystem::path standIn;    ///< the Windows stand-in program
    std::filesystem::path runner;     ///< the Windows runner that sets APPDATA
    std::filesystem::path winePrefix; ///< the Wine prefix of the Windows test build
};

/// The setup this test program was built for.
WineSetup builtSetup();

/// The launcher from the zip, running under Wine on its own display.
class WineLauncherSession {
public:
    /// Starts the display, unpacks the zip and places the stand-ins.
    /// Throws std::runtime_error when a file of the setup is missing.
    explicit WineLauncherSession(const WineSetup& setup = builtSetup());
    /// Ends every Wine process of the prefix and waits for Wine to go.
    ~WineLauncherSession();

    WineLauncherSession(const WineLauncherSession&) = delete;
    WineLauncherSession& operator=(const WineLauncherSession&) = delete;

    /// The folder the zip was unpacked into: the launcher's working directory.
    const std::filesystem::path& programFolder() const { return programFolder_; }
    /// The launcher's APPDATA folder (Linux path).
    const std::filesystem::path& appdataFolder() const { return appdataFolder_; }

    /// Starts the launcher; true once its window is mapped, holds still and
    /// shows its background picture.
    bool start();
    /// The launcher's window (once started).
    testsupport::XWindowId launcherWindow() const { return launcher_; }

    /// Waits until a window titled `title` is mapped and holds still; its id.
    std::optional<testsupport::XWindowId> waitForStillWindow(const std::string& title);
    /// Waits until `window` is no longer viewable (or gone).
    bool waitUntilHidden(testsupport::XWindowId window);
    /// The window's geometry now, or nothing when it is gone.
    std::optional<testsupport::WindowGeometry> geometry(testsupport::XWindowId window);

    /// Clicks the area of `window` at `point` (both in window pixels): moves
    /// the pointer there, waits until the area shows the hover look, presses,
    /// waits until it shows the pressed look, then releases. False when a
    /// look never came.
    bool holdClick(testsupport::XWindowId window, Area area, Point point);

    /// Waits for the launcher (its runner) to end; the exit code.
    std::optional<int> waitForExit();

    /// The record a stand-in wrote (key=value lines) once it is there.
    std::optional<std::map<std::string, std::string>> waitForRecord(const std::string& program);
    /// True when a stand-in has written a record.
    bool hasRecord(const std::string& program) const;

    /// Wine's and the runner's output, for failure messages.
    std::string output() const;

    testsupport::XDisplay& x() { return x_; }

private:
    // Runs wineserver with one option for this prefix and waits for it.
    void wineserver(const std::string& option);
    // A capture of a window's area, as raw pixels.
    std::optional<testsupport::Screenshot> capture(testsupport::XWindowId window, Area area);

    WineSetup setup_;
    testsupport::XvfbServer server_;
    testsupport::XDisplay x_;
    testsupport::Xdotool input_;
    testsupport::TemporaryFolder work_{"quorvel-wine-"};
    std::filesystem::path programFolder_;
    std::filesystem::path appdataFolder_;
    std::unique_ptr<testsupport::ChildProcess> wine_;
    testsupport::XWindowId launcher_ = 0;
};

/// A Linux path as Wine's drive Z: names it ("Z:\tmp\x").
std::string windowsPath(const std::filesystem::path& linuxPath);

} // namespace winetest
