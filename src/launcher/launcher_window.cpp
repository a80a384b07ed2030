// Construction of the launcher window: open and place the window, make sure
// the settings file exists, install the actions, load the pictures.
#include "launcher/launcher_window.h"

#include "launcher/startup_marks.h"
#include "platform/window_placement.h"
#include "settings/graphics_settings.h"
#include "sfml_layer/graphics.h"

#include <utility>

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

// The picture block: launcherButtonCount sets of picturesPerButton, empty
// until they are loaded.
std::unique_ptr<sf::Texture[]> emptyPictures()
{
    return std::make_unique<sf::Texture[]>(launcherButtonCount * picturesPerButton);
}

// Where each slot's set starts: a pointer per slot into the picture block.
using PictureSets = std::unique_ptr<sf::Texture*[]>;

// The starts of the sets in `pictures`: set i at picture 3i.
PictureSets pictureSets(sf::Texture* pictures)
{
    PictureSets sets = std::make_unique<sf::Texture*[]>(launcherButtonCount);
    for (int slot = 0; slot < launcherButtonCount; ++slot)
        sets[slot] = &pictures[slot * picturesPerButton];
    return sets;
}

// One sprite per slot over its normal picture, which is empty yet: a sprite
// needs a texture from the start, and loadButtons makes them again.
template <std::size_t... Slot>
std::array<sf::Sprite, launcherButtonCount> spritesOver(sf::Texture* const* sets,
                                                        std::index_sequence<Slot...>)
{
    return {sf::Sprite(*sets[Slot])...};
}

} // namespace

LauncherWindow::LauncherWindow()
    : window(sfml_layer::videoMode({launcherWidth, launcherHeight}, launcherBitsPerPixel), launcherTitle,
             sf::Style::None)
    , buttonTextures(emptyPictures())
    , buttonTextureSets(pictureSets(buttonTextures.get()))
    , buttonSprites(spritesOver(buttonTextureSets.get(), std::make_index_sequence<launcherButtonCount>()))
    , backgroundSprite(backgroundTexture)
{
    markStartupPhase("window");
    // Placed before anything else is loaded, so it never shows elsewhere.
    platform::placeNewWindow(window);
    markStartupPhase("placement");

    // Only for its effect: the settings file exists afterwards.
    static_cast<void>(settings::loadGraphicsSettings());
    markStartupPhase("settings-file");

    // Play, Settings, Exit, Uninstall.
    buttonActions = slotActions;

    // The sprite made from the loaded picture takes its size; a missing
    // background leaves the texture empty and the sprite's rectangle with
    // it: it draws nothing.
    static_cast<void>(backgroundTexture.loadFromFile(backgroundPicture));
    backgroundSprite = sf::Sprite(backgroundTexture);

    loadButtons();
    markStartupPhase("pictures");
}

} // namespace launcher
