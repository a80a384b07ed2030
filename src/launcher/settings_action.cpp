// The Settings button's action. The settings dialog is not built yet, so a
// click on Settings leaves the launcher as it is.
#include "launcher_actions.h"

void settingsAction(sf::RenderWindow*)
{
}
