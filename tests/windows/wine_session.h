// One run of the Windows launcher from its zip, under Wine, on a private
// virtual display (or a display of the test's own, such as an X server with
// several monitors) with a window manager (metacity) by default, as on a
// Windows desktop where every window is managed, for the Wine window tests
// (Linux side).
//
// Each session runs in a Wine prefix of its own, made from the Windows test
// build's: its own registry (the DPI Windows programs are told is set there),
// its own drive C: and its own wineserver, which reads the display's
// monitors afresh; a wineserver of another session would hand its programs
// the monitors of that session's display. Sessions therefore run side by
// side.
//
// The zip is unpacked into a fresh folder, where the Windows stand-ins
// become GameEngine.exe and unins000.exe; the launcher is started from that
// folder through the Windows runner program, which gives it an APPDATA of the
// test's own (Wine ignores the Linux one). The test watches its windows from
// outside through the X display, and through small Windows programs that
// read a window's rectangles and the monitors as Windows programs see them;
// it drives the launcher with xdotool, holding each mouse button until the
// program has drawn the press.
//
// Xvfb, metacity and Wine are child processes of the test (child_process.h),
// killed with the test program should that die first. wineserver and Wine's
// own helper processes leave the test's process group (wineserver starts a
// session of its own): the session ends them with "wineserver -k", and after
// a killed test they end by themselves once the display and the launcher
// are gone (wineserver a few seconds after its last client).
#pragma once

#include "child_process.h"
#include "frame_watch.h"
#include "geometry.h"
#include "polling.h"
#include "temporary_folder.h"
#include "window_manager.h"
#include "x_display.h"
#include "xdotool.h"
#include "xvfb_server.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace winetest {

using namespace std::chrono_literals;

/// Bounds for a loaded two-core machine, where Wine starts slowly.
inline constexpr auto startTimeout = 60s;
/// The launcher's start under Wine: its window still and drawn within a few
/// seconds on an idle machine; over the budget is reported as a slow start.
inline constexpr testsupport::StartLimits startLimits{20s, startTimeout};
inline constexpr auto screenTimeout = 20s;
inline constexpr auto exitTimeout = 30s;

using testsupport::PixelRect;
using testsupport::Point;

/// A window's outer rectangle (frame included), the screen's size and the
/// window's drawing area on the screen, as Windows programs see them, and
/// the DPI awareness of the window's program.
struct WindowRect {
    long left;
    long top;
    long right;
    long bottom;
    long screenWidth;
    long screenHeight;
    long clientLeft;
    long clientTop;
    long clientRight;
    long clientBottom;
    int dpiAwareness; ///< 0 unaware, 1 system-aware, 2 per-monitor aware, -1 unknown
};

/// One monitor as Windows programs see it (GetMonitorInfoW), in Windows
/// desktop coordinates: the primary monitor's top-left corner is 0, 0.
struct WindowsMonitor {
    PixelRect area;       ///< the whole monitor (rcMonitor)
    PixelRect workArea;   ///< the part taskbars leave (rcWork)
    bool primary = false; ///< marked MONITORINFOF_PRIMARY

    bool operator==(const WindowsMonitor&) const = default;
};

/// The monitors in the system's order and the system DPI, as Windows
/// programs see them.
struct WindowsDesktop {
    std::vector<WindowsMonitor> monitors;
    int dpi = 0; ///< LOGPIXELSX of the screen, for a DPI-aware program
};

/// The files the Wine tests take from the two builds.
struct WineSetup {
    std::filesystem::path zip;         ///< dist/QuorvelLauncher-<version>-win64.zip
    std::filesystem::path standIn;     ///< the Windows stand-in program
    std::filesystem::path runner;      ///< the Windows runner that sets APPDATA
    std::filesystem::path windowRect;  ///< the Windows program that prints a window's rectangle
    std::filesystem::path winePrefix;  ///< the Wine prefix of the Windows test build (each session copies it)
    std::filesystem::path monitorList; ///< the Windows program that prints the monitors
};

/// Where the zip is unpacked.
enum class Install {
    temporaryFolder, ///< a fresh folder under /tmp (drive Z:)
    unicodeFolder,   ///< C:\Spiele\Quorvél Ωmega, a name outside the ANSI code page
};

/// What a wait for a still window found.
struct StillWindow {
    std::optional<testsupport::XWindowId> window; ///< the window, once mapped and still
    std::string seen;                             ///< what was seen instead, for a failure message
    /// True when the window was found.
    explicit operator bool() const { return window.has_value(); }
    /// The window found.
    testsupport::XWindowId operator*() const { return *window; }
};

/// How a session's display, window manager and Wine prefix are set up.
struct SessionOptions {
    Install install = Install::temporaryFolder; ///< where the zip is unpacked
    /// The X display to run on, owned by the test (such as an Xorg server
    /// with several monitors); empty: a private 1280 x 1024 Xvfb display.
    std::string display = {};
    /// The window manager the session starts on the display; empty: none.
    std::string windowManager = "metacity";
    /// The DPI Windows programs are told, as on a Windows desktop at that
    /// display scaling (LogPixels in the session's prefix, set before the
    /// session's Wine starts); nothing: the prefix's own, 96.
    std::optional<unsigned int> dpi = std::nullopt;
};

/// The setup this test program was built for.
WineSetup builtSetup();

/// The launcher from the zip, running under Wine on its own display.
class WineLauncherSession {
public:
    /// Starts the display and its window manager, makes the session's Wine
    /// prefix, unpacks the zip into the `install` folder and places the
    /// stand-ins. Throws std::runtime_error when a file of the setup is
    /// missing.
    explicit WineLauncherSession(Install install = Install::temporaryFolder,
                                 const WineSetup& setup = builtSetup());
    /// The same with every choice of `options`; also sets the DPI where
    /// they name one, and throws std::runtime_error when that fails.
    explicit WineLauncherSession(const SessionOptions& options, const WineSetup& setup = builtSetup());
    /// Ends every Wine process of the session's prefix, waits for Wine to
    /// go, and removes the prefix.
    ~WineLauncherSession();

    WineLauncherSession(const WineLauncherSession&) = delete;
    WineLauncherSession& operator=(const WineLauncherSession&) = delete;

    /// The folder the zip was unpacked into: the launcher's working directory.
    const std::filesystem::path& programFolder() const { return programFolder_; }
    /// The same folder as Windows programs name it ("C:\Spiele\...").
    std::string programFolderInWindows() const;
    /// The launcher's APPDATA folder (Linux path).
    const std::filesystem::path& appdataFolder() const { return appdataFolder_; }

    /// Starts the launcher and waits until its window is mapped, holds still
    /// and shows its background picture and the normal pictures of its
    /// buttons; a failed assertion, saying what was seen, when that does not
    /// come: by the limit, or at once when the program has ended or its
    /// frames settle on another picture (see FrameWatch::lookSettled).
    void start();
    /// The launcher's window (once started).
    testsupport::XWindowId launcherWindow() const { return launcher_; }

    /// Waits until a window titled `title` is mapped and holds still, or the
    /// launcher's program has ended.
    StillWindow waitForStillWindow(const std::string& title);
    /// Waits until `window` is no longer viewable (or gone).
    bool waitUntilHidden(testsupport::XWindowId window);
    /// The window's geometry now, or nothing when it is gone.
    std::optional<testsupport::WindowGeometry> geometry(testsupport::XWindowId window);
    /// The outer rectangle of the window titled `title` and the screen's
    /// size, read by a Windows program in the same Wine session; nothing when
    /// it finds no such window.
    std::optional<WindowRect> windowRect(const std::string& title);
    /// The monitors and the DPI as a Windows program in the same Wine
    /// session sees them. Throws std::runtime_error, with what the program
    /// printed, when it fails or prints no monitor.
    WindowsDesktop windowsDesktop();

    /// Clicks the area of `window` at `point` (both in window pixels): moves
    /// the pointer there, waits until the area shows the hover look, presses,
    /// waits until it shows the pressed look, releases, and waits until the
    /// area has left the pressed look (or the window is gone). False when a
    /// look never came.
    bool holdClick(testsupport::XWindowId window, PixelRect area, Point point);

    /// Starts a Windows program of the tests (a Linux path) with `arguments`
    /// in the launcher's Wine session, its prefix and display, before or
    /// beside the launcher; its output goes to `output`. It runs until it
    /// ends or the returned owner goes, which must be before the session.
    std::unique_ptr<testsupport::ChildProcess> startWindowsProgram(const std::filesystem::path& program,
                                                                   const std::vector<std::string>& arguments,
                                                                   const std::filesystem::path& output);

    /// Waits for the launcher (its runner) to end; the exit code.
    std::optional<int> waitForExit();

    /// The record a stand-in wrote (key=value lines) once it is there.
    std::optional<std::map<std::string, std::string>> waitForRecord(const std::string& program);
    /// True when a stand-in has written a record.
    bool hasRecord(const std::string& program) const;

    /// Wine's and the runner's output, for failure messages.
    std::string output() const;

    testsupport::XDisplay& x() { return x_; }
    /// The session's X display, such as ":3".
    const std::string& display() const { return display_; }

private:
    // The options of a Wine process of the session: Wine running
    // `arguments` in the session's prefix, on its display.
    testsupport::ProcessOptions wineProcess(std::vector<std::string> arguments) const;
    // Ends the prefix's Wine server, waits until it has gone and removes its
    // socket folder (tests/windows/end-wine-server.sh).
    void endWineServer();
    // Runs a Windows program in the session until it ends, its standard
    // output in `output`; its exit status, nothing when it timed out.
    std::optional<int> runWindowsProgram(const std::vector<std::string>& arguments,
                                         const std::filesystem::path& output);
    // A capture of a window's area, as raw pixels; nothing when the window
    // is gone or hidden, or the area does not lie wholly on the screen.
    std::optional<testsupport::Screenshot> capture(testsupport::XWindowId window, PixelRect area);
    // A point of the launcher's window and the colour its first frame shows
    // there, within `tolerance`; `what` names the picture, for messages.
    struct ExpectedPixel {
        std::string what;
        Point inWindow;
        testsupport::Rgb colour;
        int tolerance;
    };
    // The points the wait for the launcher's pictures looks at, taken once
    // from the unpacked pictures: the background where no button is, and
    // plain pixels of every button's normal picture. Throws
    // std::runtime_error when a picture cannot be read or has too few plain
    // pixels to be told from the background.
    std::vector<ExpectedPixel> expectedFirstFrame() const;
    // One look of the wait for the launcher's pictures (see start): met when
    // its window shows every point of `expected`; `seen` gets what it shows
    // instead.
    testsupport::Seen lookForPictures(const std::vector<ExpectedPixel>& expected,
                                      testsupport::FrameWatch& frames, std::string& seen);
    // What the launcher's program has become, for a wait that ends with it:
    // "the program ended with exit status N"; empty while it runs.
    std::string programEnd();

    WineSetup setup_;
    std::optional<testsupport::XvfbServer> server_; // the private display, when the test gives none
    std::string display_;
    testsupport::XDisplay x_;
    testsupport::Xdotool input_;
    testsupport::TemporaryFolder work_{"quorvel-wine-"};
    std::filesystem::path prefix_; // the session's own Wine prefix, in work_
    std::unique_ptr<testsupport::WindowManager> manager_;
    Install install_;
    std::filesystem::path programFolder_;
    std::filesystem::path appdataFolder_;
    std::unique_ptr<testsupport::ChildProcess> wine_;
    testsupport::XWindowId launcher_ = 0;
};

/// A Linux path as Wine's drive Z: names it ("Z:\tmp\x").
std::string windowsPath(const std::filesystem::path& linuxPath);

} // namespace winetest
