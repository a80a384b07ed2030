// The launcher's window events: the close request, mouse buttons, and mouse
// moves, which update the cursor position and move the window while the drag
// is armed. Every other event is ignored (Escape does not close the launcher).
//
// A click needs a button held at the end of one pass and released in the
// next. A tap (touchpad tap-to-click, remote desktops, assistive tools, a busy
// moment) brings press and release in one batch of events, so a press always
// counts as held to the end of the pass that handled it, and a release right
// after it takes effect for the next pass, in endPass.
#include "launcher/launcher_window.h"
#include "sfml_layer/events.h"

#include <SFML/Window/Mouse.hpp>

namespace launcher {

void LauncherWindow::handleEvent(const sf::Event& event)
{
    using sfml_layer::EventKind;
    switch (sfml_layer::readEvent(event).kind) {
    case EventKind::closed:
        // The rest of the pass still runs; the loop ends at its test.
        window.close();
        break;
    case EventKind::mouseButtonPressed:
        // Any button counts; a later press cancels a held-back release.
        mousePressed = true;
        pressedThisPass = true;
        releaseHeldBack = false;
        break;
    case EventKind::mouseButtonReleased:
        // After a press of this pass, wait for the pass to end.
        if (pressedThisPass)
            releaseHeldBack = true;
        else
            mousePressed = false;
        break;
    case EventKind::mouseMoved: {
        // The live cursor position, not the event's coordinates.
        const sf::Vector2i cursor = sf::Mouse::getPosition(window);
        cursorX = static_cast<float>(cursor.x);
        cursorY = static_cast<float>(cursor.y);

        // The window follows the cursor's whole travel since the drag started,
        // so no travel is lost between passes.
        if (dragging) {
            const sf::Vector2i desktopCursor = sf::Mouse::getPosition();
            window.setPosition(dragWindowOrigin + (desktopCursor - dragCursorOrigin));
        }
        break;
    }
    default:
        break;
    }
}

void LauncherWindow::endPass()
{
    // The held state as this pass ends: a release in the next pass clicks.
    mouseWasPressed = mousePressed;

    // A held-back release now takes effect. Everything the next pass reads
    // came after it, so no move of that pass drags the window.
    if (releaseHeldBack) {
        mousePressed = false;
        dragging = false;
    }
    pressedThisPass = false;
    releaseHeldBack = false;
}

} // namespace launcher
