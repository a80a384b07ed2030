// The launcher window: a borderless 684 x 468 window showing a background
// picture and four image buttons (Play, Settings, Exit, Uninstall), which the
// player moves by dragging anywhere outside the buttons.
//
// LauncherWindow is a plain class whose fields are open to the frame loop in
// main.cpp, to the button logic and to tests. A button slot (0 Play,
// 1 Settings, 2 Exit, 3 Uninstall) is entry i of the parallel per-slot fields.
#pragma once

#include "launcher_actions.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <array>
#include <memory>

/// Number of button slots.
inline constexpr int launcherButtonCount = 4;

/// Pictures per slot: 0 normal, 1 hover, 2 pressed.
inline constexpr int picturesPerButton = 3;

/// The launcher: its window, pictures, sprites and mouse/drag state.
class LauncherWindow {
public:
    /// Opens the window centred on the desktop, makes sure the settings file
    /// exists, installs the actions and loads every picture.
    LauncherWindow();

    LauncherWindow(const LauncherWindow&) = delete;
    LauncherWindow& operator=(const LauncherWindow&) = delete;

    /// Loads the twelve button pictures and places the four sprites.
    /// Always returns true.
    bool loadButtons();

    /// Once per pass: chooses each button's picture, runs the action of a
    /// clicked button, and arms or disarms the window drag.
    void updateButtons();

    /// Handles one window event of the frame loop: close request, mouse
    /// buttons, and mouse moves (which also move the window while dragging).
    void handleEvent(const sf::Event& event);

    sf::RenderWindow window;                          ///< the launcher's window
    sf::Texture backgroundTexture;                    ///< the background picture
    std::unique_ptr<sf::Texture[]> buttonTextures;    ///< 12 pictures; 3 * slot + kind
    std::unique_ptr<sf::Texture*[]> buttonTextureSets; ///< per slot, its normal picture in buttonTextures
    std::array<sf::Sprite, launcherButtonCount> buttonSprites{};     ///< the button sprites, by slot
    std::array<ButtonAction, launcherButtonCount> buttonActions{};  ///< what a click on each slot does
    sf::Sprite backgroundSprite;                      ///< shows backgroundTexture
    float cursorX = 0.0f;                             ///< cursor x in the window as of the last move event
    float cursorY = 0.0f;                             ///< cursor y in the window as of the last move event
    sf::Vector2i dragWindowOrigin;                    ///< window position on the desktop when the drag started
    sf::Vector2i dragCursorOrigin;                    ///< desktop cursor position when the drag started
    bool mousePressed = false;                        ///< a mouse button is held
    bool mouseWasPressed = false;                     ///< mousePressed at the end of the previous pass
    bool dragging = false;                            ///< the drag is armed for the next pass's events
};
