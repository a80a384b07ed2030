// Construction of the launcher window: open and place the window, make sure
// the settings file exists, install the actions, load the pictures.
#include "launcher/launcher_window.h"

#include "platform/window_placement.h"
#include "settings/graphics_settings.h"

#include <SFML/Window/WindowStyle.hpp>

namespace launcher {

namespace {

constexpr unsigned int launcherWidth = 684;
constexpr unsigned int launcherHeight = 468;
constexpr unsigned int launcherBitsPerPixel = 32;
constexpr const char* launcherTitle = "Quorvel Launcher";
constexpr const char* backgroundPicture = "./launcherBG.png";

// The action of each slot, in slot order.
constexpr std::array<ButtonAction, launcherButtonCount> slotActions{playAction, settingsAction, exitAction,
                                                                    uninstallAction};

} // namespace

LauncherWindow::LauncherWindow()
    : window(sf::VideoMode(launcherWidth, launcherHeight, launcherBitsPerPixel), launcherTitle,
             sf::Style::None, sf::ContextSettings())
{
    // Placed before anything else is loaded, so it never shows off-centre.
    platform::centreOnPrimaryMonitor(window);

    // Only for its effect: the settings file exists afterwards.
    static_cast<void>(settings::loadGraphicsSettings());

    // The two picture blocks; set i starts at picture 3i.
    buttonTextures = std::make_unique<sf::Texture[]>(launcherButtonCount * picturesPerButton);
    buttonTextureSets = std::make_unique<sf::Texture*[]>(launcherButtonCount);
    for (int slot = 0; slot < launcherButtonCount; ++slot)
        buttonTextureSets[slot] = &buttonTextures[slot * picturesPerButton];

    // Play, Settings, Exit, Uninstall.
    buttonActions = slotActions;

    // A missing background leaves the sprite's rectangle empty: it draws nothing.
    backgroundTexture.loadFromFile(backgroundPicture);
    backgroundSprite.setTexture(backgroundTexture, false);

    loadButtons();
}

} // namespace launcher
