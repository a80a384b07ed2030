// One run of the real launcher program for a window test: a private Xvfb
// display, or one the test provides (such as an Xorg server with several
// monitors), bare or with a window manager; a working directory with
// test-made pictures (and, when asked, the stand-in programs), an empty
// per-user folder, and the launcher started as a child process. Helpers find
// its window, watch the screen, send input and see what programs it started.
#pragma once

#include "child_process.h"
#include "fixture_pictures.h"
#include "frame_watch.h"
#include "geometry.h"
#include "launcher_facts.h"
#include "polling.h"
#include "temporary_folder.h"
#include "window_manager.h"
#include "x_display.h"
#include "xdotool.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace launchertest {

using namespace std::chrono_literals;

/// Generous bounds for a loaded two-core machine (and sanitizer builds).
inline constexpr auto startTimeout = 30s;
/// The launcher's first frame: on screen within about a second on an idle
/// machine; over the budget is reported as a slow start.
inline constexpr testsupport::StartLimits startLimits{5s, startTimeout};
inline constexpr auto screenTimeout = 10s;
inline constexpr auto exitTimeout = 15s;

using testsupport::Point;
using testsupport::Slot;

/// The launcher program under test.
std::filesystem::path launcherProgram();

/// A launcher running on its own display.
class LauncherSession {
public:
    /// Setup choices, made before the launcher starts.
    struct Options {
        unsigned int screenWidth = 1280;
        unsigned int screenHeight = 1024;
        bool standIns = false; ///< place GameEngine.exe and unins000.exe in the working directory
        /// Further variables for the launcher's environment, set last.
        std::map<std::string, std::string> environment = {};
        /// A window manager to run on the display ("metacity"); none when empty.
        std::string windowManager = {};
        /// A display the test provides and keeps running for the session's
        /// life (":5"); empty: a private Xvfb of screenWidth × screenHeight.
        std::string display = {};
        /// Variables left out of the launcher's environment, whatever else
        /// sets them (APPDATA among them: the launcher gets none).
        std::vector<std::string> unsetEnvironment = {};
    };

    /// Prepares the display (with its window manager, when asked for) and the
    /// folders; `start` runs the launcher.
    explicit LauncherSession(const Options& options);
    LauncherSession() : LauncherSession(Options{}) {}

    /// The launcher's working directory (pictures may be changed before start).
    const std::filesystem::path& workFolder() const { return work_.path(); }
    /// The APPDATA folder given to the launcher.
    const std::filesystem::path& appdataFolder() const { return appdata_.path(); }

    /// Starts the launcher and waits until its first frame is on screen.
    /// Fails the test (fatally), saying what it saw, when that does not
    /// happen in time, when the launcher ends first, or as soon as its
    /// frames settle on another picture (see FrameWatch::lookSettled).
    void start();

    /// The launcher's window id.
    testsupport::XWindowId window() const { return *window_; }
    /// The window's current geometry; fails the test if the window is gone.
    testsupport::WindowGeometry geometry();
    /// The window's top-left corner on the screen.
    Point windowPosition();

    /// Where the pointer is on the screen.
    Point pointer();
    /// Screen coordinates of a point given in window pixels.
    Point toScreen(Point inWindow);
    /// Screen coordinates of the middle of a button.
    Point buttonCentre(Slot slot);

    /// True when the inside of the button (a 2-pixel margin left out) shows
    /// `colour` everywhere; false when it does not lie wholly on the screen.
    bool buttonShows(Slot slot, Rgb colour);
    /// Waits (up to screenTimeout) until the button shows `colour`. A failure
    /// says what the button showed (see describeButton); it comes at once
    /// when the launcher has ended, or once the button's look has settled on
    /// something else (see FrameWatch::lookSettled).
    testing::AssertionResult waitForButton(Slot slot, Rgb colour);
    /// Describes where the button is (saying so when it lies off the screen)
    /// and what its inside shows now, for failure messages: the one of its
    /// pictures (or the background) that it shows, else the pixels that
    /// differ from the picture it comes closest to.
    std::string describeButton(Slot slot);

    /// Waits until the window's top-left corner is at `expected`. A failure
    /// says where the window is; it comes at once when the launcher has
    /// ended and, on a display without a window manager (where the program
    /// alone moves its window), once the window rests elsewhere while it
    /// presents frames (see FrameWatch::lookSettled).
    testing::AssertionResult waitForPosition(Point expected,
                                             std::chrono::milliseconds timeout = screenTimeout);

    /// Holds the left button at a background point (in window pixels) and
    /// nudges the pointer right, one pixel at a time, until the window
    /// follows and the launcher has read every nudge: from then on the drag
    /// is live and the window moves by the pointer's travel from here. (A
    /// move that arrives in the same batch as the press cannot drag yet, so
    /// the first nudges may be absorbed.) Fails the test when the window
    /// never follows.
    void startDrag(Point inWindow);

    /// A whole drag: startDrag at a background point (in window pixels),
    /// then the pointer moved by each travel in turn, measured from where the
    /// live drag began; the window must follow each exactly (a failed
    /// expectation otherwise). Then the release, and the pointer moved onto
    /// `restingOn` (see moveOntoButtonAfterRelease).
    void dragThrough(Point inWindow, std::span<const Point> travels, Slot restingOn);

    /// After a release: moves the pointer onto a button until its hover
    /// picture shows, walking it there in steps of a few pixels. A move
    /// handled in the release's batch still drags the window, so once the
    /// launcher has read the whole walk the walk is repeated from where the
    /// window went; that one must leave the window in place (fails the test,
    /// fatally, otherwise).
    void moveOntoButtonAfterRelease(Slot slot);

    /// Moves the pointer over a button and waits for its hover picture.
    void hoverButton(Slot slot);
    /// Presses `button` over a slot's button (pointer moved there first) and
    /// waits until its pressed picture shows, so the press has ended a pass.
    void pressButton(Slot slot, testsupport::MouseButton button = testsupport::MouseButton::left);
    /// pressButton, then releases: a click decided by the release.
    void clickButton(Slot slot, testsupport::MouseButton button = testsupport::MouseButton::left);
    /// Moves the pointer over a slot's button, waits for its hover picture
    /// (so the move was read on its own), then presses and releases `button`
    /// back to back, as a touchpad tap does: both may be read in one pass.
    void tapButton(Slot slot, testsupport::MouseButton button = testsupport::MouseButton::left);

    /// Waits for the launcher to end; its exit code, or nothing on timeout.
    std::optional<int> waitForExit();
    /// True while the launcher process runs.
    bool running() { return launcher_->running(); }
    /// The launcher's exit code once it has ended; nothing while it runs.
    std::optional<int> exitCode();
    /// "the launcher ended with exit status N" once it has ended, for a wait
    /// that ends with it; nothing while it runs.
    std::optional<std::string> describeEnd();
    /// The launcher's process id (once started).
    pid_t pid() const { return launcher_->pid(); }

    /// Once the launcher has ended (see waitForExit): waits until no program
    /// that it started still runs, so every record is final and a missing
    /// record shows that its program never started. A started program is any
    /// process that works in the launcher's working directory or runs a file
    /// from it: what the launcher starts inherits that directory, from the
    /// moment it is forked. A failure, when one still runs after exitTimeout,
    /// names it and gives the launcher's output, which started programs
    /// share.
    testing::AssertionResult waitForStartedProgramsToEnd();

    /// The record a stand-in program wrote ("GameEngine.exe"), as key=value
    /// pairs; nothing when there is none.
    std::optional<std::map<std::string, std::string>> record(const std::string& program) const;
    /// True when a stand-in program has left a record.
    bool hasRecord(const std::string& program) const;

    /// The launcher's own output (SFML's messages), for failure messages.
    std::string launcherOutput() const;

    /// The display the launcher runs on.
    const std::string& display() const { return display_; }
    testsupport::XDisplay& x() { return x_; }
    const testsupport::Xdotool& input() const { return input_; }

private:
    // One look of the wait for the first frame (see start); `seen` gets what
    // it saw, for the failure message.
    testsupport::Seen lookForFirstFrame(std::string& seen);

    // Where the window is, if it exists, for failure messages.
    std::string describeWindow();

    // The inside of the button (see buttonShows); nothing when it does not
    // lie wholly on the screen.
    std::optional<testsupport::Screenshot> captureButton(Slot slot);
    // describeButton for a picture of the button's inside taken already.
    std::string describeButton(Slot slot, const std::optional<testsupport::Screenshot>& inside);
    // One look of waitForButton, which counts the launcher's frames in
    // `frames`; `seen` gets what it saw, for the failure message.
    testsupport::Seen lookAtButton(Slot slot, Rgb colour, testsupport::FrameWatch& frames, std::string& seen);

    // Waits until the launcher has read every event sent to its display so
    // far and finished the pass that read them, seen in the frames it draws.
    // Fails the test (fatally) when it draws none.
    void waitUntilInputIsRead();

    std::unique_ptr<testsupport::XvfbServer> server_; // none on a display the test provides
    std::string display_;
    testsupport::XDisplay x_;
    testsupport::Xdotool input_;
    std::unique_ptr<testsupport::WindowManager> manager_;
    testsupport::TemporaryFolder work_{"quorvel-work-"};
    testsupport::TemporaryFolder appdata_{"quorvel-appdata-"};
    std::unique_ptr<testsupport::ChildProcess> launcher_;
    std::optional<testsupport::XWindowId> window_;
    std::unique_ptr<testsupport::FrameWatch> frames_; // once the window is found
    std::map<std::string, std::string> environment_;
    std::vector<std::string> unsetEnvironment_;
};

} // namespace launchertest
