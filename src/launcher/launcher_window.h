// The launcher window: a borderless 684 x 468 window showing a background
// picture and four image buttons (Play, Settings, Exit, Uninstall), which the
// player moves by dragging anywhere outside the buttons.
//
// LauncherWindow is a plain class whose fields are open to the frame loop in
// main.cpp, to the button logic and to tests. A button slot (0 Play,
// 1 Settings, 2 Exit, 3 Uninstall) is entry i of the parallel per-slot fields.
#pragma once

#include "launcher/launcher_actions.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <array>
#include <memory>

namespace launcher {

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

    /// Loads the twelve button pictures and makes the four sprites again from
    /// their normal pictures, placed and scaled. Always returns true.
    bool loadButtons();

    /// Once per pass: chooses each button's picture, runs the action of a
    /// clicked button, and arms or disarms the window drag.
    void updateButtons();

    /// Handles one window event of the frame loop: close request, mouse
    /// buttons, and mouse moves (which also move the window while dragging).
    /// A release that follows a press of the same pass is held back until
    /// the pass ends, so a tap is seen held for one pass.
    void handleEvent(const sf::Event& event);

    /// Ends a pass, after the frame is presented: mouseWasPressed takes the
    /// held state as the pass ends, then a held-back release takes effect
    /// for the next pass, which sees it as a release after a held pass.
    void endPass();

    /// The launcher's window.
    sf::RenderWindow window;
    /// The background picture.
    sf::Texture backgroundTexture;
    /// The 12 button pictures: picture 3 * slot + kind.
    std::unique_ptr<sf::Texture[]> buttonTextures;
    /// Per slot, the address of its normal picture in buttonTextures.
    std::unique_ptr<sf::Texture*[]> buttonTextureSets;
    /// The button sprites, by slot. Each is made from its slot's normal
    /// picture, whose size it keeps as its rectangle (none while the picture
    /// is missing).
    std::array<sf::Sprite, launcherButtonCount> buttonSprites;
    /// What a click on each slot does.
    std::array<ButtonAction, launcherButtonCount> buttonActions{};
    /// Shows backgroundTexture, made from it once it is loaded.
    sf::Sprite backgroundSprite;
    /// Cursor x in the window as of the last mouse-move event.
    float cursorX = 0.0f;
    /// Cursor y in the window as of the last mouse-move event.
    float cursorY = 0.0f;
    /// Window position on the desktop when the drag started.
    sf::Vector2i dragWindowOrigin;
    /// Cursor position on the desktop when the drag started.
    sf::Vector2i dragCursorOrigin;
    /// A mouse button is held.
    bool mousePressed = false;
    /// mousePressed as the previous pass ended.
    bool mouseWasPressed = false;
    /// A press was handled in this pass's events.
    bool pressedThisPass = false;
    /// A release came after this pass's press: mousePressed stays true to
    /// the end of the pass, and endPass clears it.
    bool releaseHeldBack = false;
    /// The drag is armed for the next pass's events.
    bool dragging = false;
};

} // namespace launcher
