// The four image buttons: their pictures and places, the per-pass choice of
// picture, clicks, and arming of the window drag.
//
// No state is kept per button: every pass derives each button's picture from
// the cursor position and the mouse-button state of this pass and the last.
#include "launcher/launcher_window.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Window/Mouse.hpp>

#include <array>

namespace launcher {

namespace {

/// Picture kinds within a slot's three pictures.
enum PictureKind : int { normalPicture = 0, hoverPicture = 1, pressedPicture = 2 };

/// One slot's picture files (normal, hover, pressed) and its place in the window.
struct ButtonLayout {
    std::array<const char*, picturesPerButton> pictures;
    float x;
    float y;
};

/// Slot order: Play, Settings, Exit, Uninstall. Uninstall stands apart.
constexpr std::array<ButtonLayout, launcherButtonCount> buttonLayouts{{
    {{"./play0.png", "./play1.png", "./play2.png"}, 472.0f, 81.0f},
    {{"./settings0.png", "./settings1.png", "./settings2.png"}, 472.0f, 128.0f},
    {{"./exit0.png", "./exit1.png", "./exit2.png"}, 472.0f, 175.0f},
    {{"./uninst0.png", "./uninst1.png", "./uninst2.png"}, 472.0f, 246.0f},
}};

/// Pictures are drawn at half their size.
constexpr float buttonScale = 0.5f;

} // namespace

bool LauncherWindow::loadButtons()
{
    // All twelve pictures in picture order; a failed load leaves its texture
    // as it was (empty).
    for (int slot = 0; slot < launcherButtonCount; ++slot)
        for (int kind = 0; kind < picturesPerButton; ++kind)
            static_cast<void>(buttonTextures[slot * picturesPerButton + kind].loadFromFile(
                buttonLayouts[slot].pictures[kind]));

    // The normal picture fixes each sprite's rectangle: the sprite made from
    // it takes its whole size.
    for (int slot = 0; slot < launcherButtonCount; ++slot) {
        sf::Sprite& sprite = buttonSprites[slot];
        sprite = sf::Sprite(buttonTextureSets[slot][normalPicture]);
        sprite.setPosition({buttonLayouts[slot].x, buttonLayouts[slot].y});
        sprite.setScale({buttonScale, buttonScale});
    }
    return true;
}

void LauncherWindow::updateButtons()
{
    // A drag armed by the previous pass and re-armed now keeps its origins.
    const bool dragWasArmed = dragging;
    dragging = false;
    bool anyHovered = false;

    // Every slot, every pass: a closed window still finishes the pass.
    for (int slot = 0; slot < launcherButtonCount; ++slot) {
        sf::Sprite& sprite = buttonSprites[slot];
        // Half-open, as SFML's rectangles are: the left and top edges are
        // inside, the right and bottom ones outside.
        const bool hovered = sprite.getGlobalBounds().contains(sf::Vector2f(cursorX, cursorY));

        int kind = normalPicture;
        if (hovered && mousePressed) {
            kind = pressedPicture;
        } else if (hovered) {
            // Released over the button after a pass that ended held: a click,
            // which runs before the button shows its hover picture.
            if (mouseWasPressed)
                buttonActions[slot](&window);
            kind = hoverPicture;
        }
        anyHovered = anyHovered || hovered;

        // The rectangle stays the normal picture's.
        sprite.setTexture(buttonTextureSets[slot][kind], false);
    }

    // A button held outside every button drags the window.
    if (!anyHovered && mousePressed) {
        if (!dragWasArmed) {
            dragCursorOrigin = sf::Mouse::getPosition();
            dragWindowOrigin = window.getPosition();
        }
        dragging = true;
    }
}

} // namespace launcher
