// Drives the real "Game Settings" window of a launcher under test from
// outside, as a player would: opens it with the launcher's Settings button,
// clicks its controls with real mouse input where the measured layout puts
// them, reads what it shows from the screen, and closes it.
#pragma once

#include "dialog_layout.h"
#include "frame_watch.h"
#include "launcher_session.h"
#include "pixels.h"
#include "polling.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dialogtest {

using launchertest::LauncherSession;
using settings::GraphicsSettings;
using testsupport::ControlRect;
using testsupport::Point;
using testsupport::Rgb;
using testsupport::Screenshot;

/// How the driver clicks a control: a tap (press and release back to back,
/// which the program may read together), or the button held until the
/// control shows its pressed look, so that the program reads press and
/// release in different frames. The closed lists show no pressed look (they
/// open on the release), and points outside the controls none at all: they
/// are tapped either way.
enum class Press { tap, held };

/// The dialog of one launcher session, opened and closed any number of times.
class DialogDriver {
public:
    /// `shown` is what the dialog shows when it opens: the settings file's
    /// values. The driver follows the choices it makes itself. Its clicks on
    /// controls, the launcher's Settings button included, are of kind `press`.
    DialogDriver(LauncherSession& session, const GraphicsSettings& shown, Press press = Press::tap);

    /// Clicks the launcher's Settings button and waits until the dialog shows
    /// its controls. Fails the test (fatally) otherwise.
    void open();
    /// Waits until the dialog's window is mapped and shows its controls.
    /// Fails the test (fatally), saying what it saw, when that does not
    /// happen in time, when the launcher ends first, or as soon as the
    /// dialog's frames settle on a window of another size or another picture
    /// (see FrameWatch::lookSettled).
    void waitUntilShown();

    /// The dialog's window id (while it is open).
    testsupport::XWindowId window() const { return window_; }
    /// The dialog window's geometry; fails the test if the window is gone.
    testsupport::WindowGeometry geometry();
    /// Screen coordinates of a point of the dialog's drawing area.
    Point toScreen(sf::Vector2i inDialog);
    /// The screen pixels of a rectangle of the dialog's drawing area; nothing,
    /// and a failed expectation saying where it lies, when it does not lie
    /// wholly on the screen.
    std::optional<Screenshot> capture(const ControlRect& inDialog);
    /// Where a rectangle of the dialog's drawing area lies on the screen, for
    /// failure messages (saying so when it lies off the screen).
    std::string describeArea(const ControlRect& inDialog);
    /// The state of the dialog's window and of the launcher's, for failure
    /// messages.
    std::string describeWindows();

    /// The layout of the dialog as it shows now.
    const testsupport::DialogLayout& layout() const;
    /// What the dialog shows now, as far as the driver has changed it.
    const GraphicsSettings& shown() const { return shown_; }

    /// Taps a point of the screen with the left button.
    void clickScreen(Point onScreen);

    /// Puts the pointer on the dialog's empty lower right corner, where it
    /// gets the keyboard, and presses and releases `keys` as xdotool names
    /// them ("ctrl", "alt+Tab").
    void pressKeys(const std::string& keys);

    /// Opens the drop-down list `label` and waits (up to screenTimeout) until
    /// it shows, a failed expectation saying what its area shows when it does
    /// not (at once when that look has settled, see FrameWatch::lookSettled);
    /// returns where it lies. Check it with listShows.
    testsupport::OpenListLayout openList(const std::string& label);
    /// True when the open-list rectangle shows the list's light grey; false,
    /// with a failed expectation, when it lies off the screen.
    bool listShows(const testsupport::OpenListLayout& list);
    /// In the open list `label`, clicks the item at `row` and waits until the
    /// list has closed. Fails the test (fatally), saying what the list's area
    /// shows, otherwise.
    void pick(const std::string& label, const testsupport::OpenListLayout& list, int row);
    /// Opens the list `label` and picks the item at `row`.
    void choose(const std::string& label, int row);
    /// With the list `label` open as `list` shows it, puts the pointer on its
    /// middle row and turns the wheel `notchesDown` notches toward the player;
    /// waits until the list's picture has changed and stands still. Returns
    /// the list as measured after the same turn; or nothing, with a failed
    /// expectation saying what the list showed, when the picture never
    /// stood still or never changed (at once when the picture from before the
    /// turn has settled, see FrameWatch::lookSettled).
    std::optional<testsupport::OpenListLayout>
    turnWheel(const std::string& label, const testsupport::OpenListLayout& list, int notchesDown);

    /// True when the checkbox `label` shows a tick; false, with a failed
    /// expectation, when it lies off the screen.
    bool ticked(const std::string& label);
    /// Waits (up to screenTimeout) until the checkbox `label` shows a tick,
    /// or shows none. A failure says what its square shows; it comes at once
    /// when the launcher has ended or the square's look has settled (see
    /// FrameWatch::lookSettled).
    testing::AssertionResult waitForTick(const std::string& label, bool tick);
    /// Clicks the checkbox `label` and waits until its tick has changed.
    /// Fails the test (fatally), saying what its square shows, otherwise.
    void toggle(const std::string& label);

    /// Clicks Accept, or Cancel, and waits until the dialog has gone and the
    /// launcher is back. Fail the test (fatally) otherwise.
    void accept();
    void cancel();
    /// Sends the dialog the window system's close request and waits as above.
    void closeRequest();
    /// Waits until the dialog's window has gone and the launcher's window is
    /// mapped again; true when that happened in time. False at once when the
    /// launcher has ended (describeWindows says so).
    bool waitUntilClosed();

private:
    // One look of waitUntilShown, which counts the dialog's frames in
    // `frames` once it finds its window; `seen` gets what the look saw, for
    // the failure message.
    testsupport::Seen lookForControls(std::string& seen, std::unique_ptr<testsupport::FrameWatch>& frames);

    // The screen pixels of a rectangle of the dialog's drawing area; nothing
    // when it does not lie wholly on the screen. For waits, which look again
    // and again; what they then report says where the area lies.
    std::optional<Screenshot> look(const ControlRect& inDialog);

    // Waits (up to screenTimeout, looking every `interval`) until the
    // picture of a rectangle of the dialog passes `wanted`. Ends early when
    // the launcher has ended or the dialog has closed, or when the picture
    // stays the same while the dialog presents frames (see
    // FrameWatch::lookSettled): the dialog has read the input that the wait
    // is for, and shows something else. Otherwise `seen` gets what the last
    // look saw: where the rectangle lies, and `describe` of its picture.
    // True when the picture passed.
    bool waitForPicture(const ControlRect& inDialog, const std::function<bool(const Screenshot&)>& wanted,
                        const std::function<std::string(const Screenshot&)>& describe, std::string& seen,
                        std::chrono::milliseconds interval = std::chrono::milliseconds(10));

    // What the checkbox square `shot` shows, for failure messages.
    static std::string describeTick(const Screenshot& shot);

    // The square of the checkbox `label`, inside its frame.
    ControlRect tickSquare(const std::string& label) const;

    // Clicks the point `inDialog` of a control that covers `area`, held or
    // tapped as the driver was made to. Fails the test (fatally) when a held
    // press never shows.
    void clickControl(const ControlRect& area, sf::Vector2i inDialog);

    // Clicks a button of the dialog and waits for the dialog to close.
    void clickToClose(const std::string& label);

    // The pixels of a rectangle of the dialog once two looks a while apart
    // agree; nothing when they never do in time, or the launcher has ended,
    // and then `seen` says what the last looks saw.
    std::optional<Screenshot> stillPicture(const ControlRect& inDialog, std::string& seen);

    LauncherSession& session_;
    GraphicsSettings shown_;
    Press press_;
    testsupport::XWindowId window_ = 0;
};

} // namespace dialogtest
