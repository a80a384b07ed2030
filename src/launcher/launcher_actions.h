// What a click on each of the launcher's four buttons does.
//
// A button action is a plain function without captured state; it receives the
// launcher's window and returns to the button logic when it is done.
#pragma once

namespace sf {
class RenderWindow;
}

namespace launcher {

/// What a click on a button slot does; called with the launcher's window.
using ButtonAction = void (*)(sf::RenderWindow* window);

/// Play: starts the game program "GameEngine.exe" from the working directory,
/// then closes the launcher window whether or not the start succeeded.
void playAction(sf::RenderWindow* window);

/// Settings: runs the settings dialog modally over the hidden launcher.
void settingsAction(sf::RenderWindow* window);

/// Exit: closes the launcher window and starts nothing.
void exitAction(sf::RenderWindow* window);

/// Uninstall: starts the uninstaller "unins000.exe" from the working
/// directory, then closes the launcher window whether or not it started.
void uninstallAction(sf::RenderWindow* window);

} // namespace launcher
