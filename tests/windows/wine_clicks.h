// Clicks on the Windows launcher and its dialog under Wine where the shipped
// pictures and the measured layout put their buttons and controls, each held
// until the program has drawn the press (WineLauncherSession::holdClick).
#pragma once

#include "dialog_layout.h"
#include "launcher_facts.h"
#include "wine_session.h"

namespace winetest {

/// Clicks a launcher button where the shipped pictures show it.
inline bool holdClickButton(WineLauncherSession& session, testsupport::Slot slot)
{
    const PixelRect button = testsupport::buttonRect(slot);
    return session.holdClick(session.launcherWindow(), button, button.centre());
}

/// Clicks a control of the dialog where the measured layout puts it.
inline bool holdClickControl(WineLauncherSession& session, testsupport::XWindowId dialog,
                             const testsupport::ControlRect& control)
{
    const sf::Vector2i press = control.pressPoint();
    return session.holdClick(dialog, control.area(), {press.x, press.y});
}

} // namespace winetest
