// What a player does with the Windows launcher and its dialog under Wine,
// and the look that tells the dialog is ready: clicks where the shipped
// pictures and the measured layout put the buttons and controls, each held
// until the program has drawn the press (WineLauncherSession::holdClick), a
// checkbox's tick read from the screen, and the dialog's picture once it
// shows its controls and holds still.
#pragma once

#include "dialog_layout.h"
#include "launcher_facts.h"
#include "wine_session.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace winetest {

/// Clicks a launcher button where the shipped pictures show it.
bool holdClickButton(WineLauncherSession& session, testsupport::Slot slot);

/// Clicks the launcher's Settings button and waits until the dialog's
/// window is mapped and holds still; `dialog` gets it. A failure says which
/// step did not happen, what was seen and what the program printed.
testing::AssertionResult openDialog(WineLauncherSession& session, testsupport::XWindowId& dialog);

/// Clicks a control of the dialog where the measured layout puts it.
bool holdClickControl(WineLauncherSession& session, testsupport::XWindowId dialog,
                      const testsupport::ControlRect& control);

/// Clicks the checkbox `checkbox` of the dialog and waits until its tick
/// has changed; false when the click or the change never showed.
bool toggleCheckbox(WineLauncherSession& session, testsupport::XWindowId dialog,
                    const testsupport::ControlRect& checkbox);

/// The dialog's drawing area as a wait for its controls left it.
struct DialogPicture {
    /// The picture once it shows the "Settings" window (its title bar grey at
    /// the bar's right end, the clear colour in the far corner) and two
    /// looks a moment apart agree; nothing when that never came in time.
    std::optional<testsupport::Screenshot> settled;
    /// The two colours seen last, for a failure message.
    std::string lastSeen;
};

/// Waits for the dialog `dialog`, whose layout is `layout`, to show its
/// controls and hold still.
DialogPicture waitForSettledDialog(WineLauncherSession& session, testsupport::XWindowId dialog,
                                   const testsupport::DialogLayout& layout);

} // namespace winetest
