// The Settings button's action: the settings dialog, run modally over the
// hidden launcher on the program's one thread.
#include "launcher/launcher_actions.h"

#include "dialog/settings_dialog.h"
#include "sfml_layer/graphics.h"

// By name: the dialog is held in a variable named like its namespace.
using dialog::SettingsDialog;

namespace launcher {

void settingsAction(sf::RenderWindow* window)
{
    // Let go of the launcher's drawing context and hide it, noting where it
    // rests, before the dialog's window opens (SFML shows a window as it
    // makes it), so that the one window appears after the other has gone.
    // Where no window manager confirms the hide, Wine leaves a window shown
    // before another one hides undrawn: black under Wine 10 (40 s and
    // more), mapped without its first frame while Wine 8 waits 2 s inside
    // the hide.
    const sf::Vector2i restingPlace = window->getPosition();
    static_cast<void>(window->setActive(false));
    window->setVisible(false);

    // The dialog's window opens here and is destroyed when the action
    // returns. A window whose context cannot be made active here is made
    // active by SFML before its next drawing all the same, so a failed
    // hand-over changes nothing.
    SettingsDialog dialog(window);
    static_cast<void>(dialog.window.setActive(true));
    dialog.window.requestFocus();

    dialog.run();

    // The launcher comes back where it was and asks for the focus; where
    // the SFML release lets a window manager place it anew, it is put back.
    window->setVisible(true);
    sfml_layer::restoreRestingPlace(*window, restingPlace);
    static_cast<void>(window->setActive(true));
    window->requestFocus();
}

} // namespace launcher
