// The launcher's window events: the close request, mouse buttons, and mouse
// moves, which update the cursor position and move the window while the drag
// is armed. Every other event is ignored (Escape does not close the launcher).
#include "launcher_window.h"

#include <SFML/Window/Mouse.hpp>

void LauncherWindow::handleEvent(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::Closed:
        // The rest of the pass still runs; the loop ends at its test.
        window.close();
        break;
    case sf::Event::MouseButtonPressed:
        // Any button counts.
        mousePressed = true;
        break;
    case sf::Event::MouseButtonReleased:
        mousePressed = false;
        break;
    case sf::Event::MouseMoved: {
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
