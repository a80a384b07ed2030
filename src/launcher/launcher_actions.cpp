// Play, Exit and Uninstall: start a program of the installation (or nothing)
// and close the launcher. A program that cannot be started is not reported;
// the launcher closes all the same.
#include "launcher/launcher_actions.h"

#include "platform/program_start.h"

#include <SFML/Graphics/RenderWindow.hpp>

namespace launcher {

void playAction(sf::RenderWindow* window)
{
    // The outcome changes nothing: the launcher closes either way.
    platform::startProgram("GameEngine.exe");
    window->close();
}

void exitAction(sf::RenderWindow* window) { window->close(); }

void uninstallAction(sf::RenderWindow* window)
{
    // The outcome changes nothing: the launcher closes either way.
    platform::startProgram("unins000.exe");
    window->close();
}

} // namespace launcher
