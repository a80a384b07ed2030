// Frames of the settings dialog's window, built with the real Dear ImGui and
// the dialog's own controls (submitSettingsControls), so that the bridge's
// tests and benchmark see the draw data the library really produces for it:
// a "Settings" window pinned at (0, 0) with three drop-down lists, two
// checkboxes, a gap and two buttons, mouse input given straight through the
// IO record.
#pragma once

#include "graphics_settings.h"
#include "settings_controls.h"

#include <SFML/Graphics/Texture.hpp>
#include <imgui.h>

#include <functional>
#include <vector>

/// The screen rectangle of one control, as the library laid it out.
struct ItemRect {
    ImVec2 min;
    ImVec2 max;

    /// A point a click on which hits the control: near its left end, where
    /// the frame of a list, the box of a checkbox and a button all are (the
    /// label of a list or a checkbox is on its right and does not react).
    ImVec2 pressPoint() const { return ImVec2(min.x + 10, (min.y + max.y) / 2); }
};

/// Where the controls of a frame were. A control the frame did not submit
/// keeps an empty rectangle at (0, 0).
struct DialogLikeLayout {
    ItemRect aspectRatio; ///< the "AspectRatio" list
    ItemRect resolution;  ///< the "Resolution" list
    ItemRect vsync;       ///< the "VSync" checkbox
    ItemRect fullscreen;  ///< the "Fullscreen" checkbox
    ItemRect starfield;   ///< the "Starfield Background" list
    ItemRect accept;      ///< the "Accept" button
    ItemRect cancel;      ///< the "Cancel" button
};

/// What one frame showed and what the player did in it.
struct DialogLikeFrame {
    DialogLikeLayout layout; ///< where the controls were
    ControlClicks clicks;    ///< the buttons clicked in the frame
};

/// The start of one opening as the dialog does it: the program's context,
/// the display size, the resolution lists, the font texture, the dialog's
/// six colours and square window corners. The lists are read from a per-user
/// folder of its own: APPDATA points at a fresh temporary folder holding
/// "Quorvel" while they are read (so the four list files are created with
/// their defaults), then APPDATA is restored and the folder removed.
void beginDialogLikeOpening(sf::Texture& fontTexture);

/// Runs one complete frame (NewFrame to Render) of the "Settings" window with
/// the dialog's controls bound to `settings`. The library's draw data is
/// valid after.
DialogLikeFrame runDialogLikeFrame(GraphicsSettings& settings);

/// The rest of such a frame, after a NewFrame that the caller made: the
/// "Settings" window with the dialog's controls, then Render.
DialogLikeFrame runDialogLikeControls(GraphicsSettings& settings);

/// One frame's mouse input, written into the IO record before the frame.
struct MouseStep {
    ImVec2 position;      ///< where the pointer is
    bool leftDown = false; ///< whether the left button is held
    float wheel = 0;       ///< wheel turn in the frame (negative scrolls down)
};

/// The steps that move to `control`, click it, then pass down over the list
/// that opens below it, turn the wheel on it and click its fourth row.
std::vector<MouseStep> openListAndChoose(const ItemRect& control);

/// Runs one frame per step and hands each frame's draw data to `inspect`;
/// returns the buttons clicked in any of the frames.
ControlClicks runMouseSteps(GraphicsSettings& settings, const std::vector<MouseStep>& steps,
                            const std::function<void(ImDrawData&)>& inspect);

/// True while a drop-down list (a popup) is open.
bool isDropDownOpen();

/// How far the innermost open drop-down list is scrolled down, in pixels;
/// 0 when none is open.
float openListScroll();
