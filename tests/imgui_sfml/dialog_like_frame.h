// Frames with the settings dialog's layout, built with the real Dear ImGui,
// so that the bridge's tests and benchmark see the draw data the library
// really produces: a "Settings" window pinned at (0, 0) with three drop-down
// lists, two checkboxes, a gap and two buttons, mouse input given straight
// through the IO record.
#pragma once

#include <SFML/Graphics/Texture.hpp>
#include <imgui.h>

#include <functional>
#include <vector>

/// The values the controls are bound to.
struct DialogLikeState {
    int aspectRatio = 1;
    int resolution = 1;
    bool vsync = false;
    bool fullscreen = true;
    int starfield = 1;
};

/// The screen rectangle of one control, as the library laid it out.
struct ItemRect {
    ImVec2 min;
    ImVec2 max;

    /// A point a click on which hits the control: near its left end, where
    /// the frame of a list, the box of a checkbox and a button all are (the
    /// label of a list or a checkbox is on its right and does not react).
    ImVec2 pressPoint() const { return ImVec2(min.x + 10, (min.y + max.y) / 2); }
};

/// Where the controls of the last frame were.
struct DialogLikeLayout {
    ItemRect aspectRatio;
    ItemRect resolution;
    ItemRect vsync;
    ItemRect fullscreen;
    ItemRect starfield;
    ItemRect accept;
    ItemRect cancel;
};

/// The start of one opening as the dialog does it: the program's context,
/// the display size, the font texture, the six pushed colours and square
/// window corners.
void beginDialogLikeOpening(sf::Texture& fontTexture);

/// Runs one complete frame (NewFrame to Render) of the dialog-like window and
/// returns where its controls were. The library's draw data is valid after.
DialogLikeLayout runDialogLikeFrame(DialogLikeState& state);

/// One frame's mouse input, written into the IO record before the frame.
struct MouseStep {
    ImVec2 position;
    bool leftDown = false;
    float wheel = 0;
};

/// The steps that move to `control`, click it, then pass down over the list
/// that opens below it, turn the wheel on it and click its fourth row.
std::vector<MouseStep> openListAndChoose(const ItemRect& control);

/// Runs one frame per step and hands each frame's draw data to `inspect`.
void runMouseSteps(DialogLikeState& state, const std::vector<MouseStep>& steps,
                   const std::function<void(ImDrawData&)>& inspect);

/// True while a drop-down list (a popup) is open.
bool isDropDownOpen();
