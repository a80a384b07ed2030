// Dear ImGui 1.86 (no input queue): what the bridge gathers between two
// frames and writes into the IO record just before NewFrame
// (imgui_generation.cpp beside this file).
#pragma once

#include <imgui.h>

#include <array>
#include <cfloat>

namespace imgui_sfml::generation {

/// The mouse buttons the library is told about: left, right and middle.
inline constexpr int bridgedMouseButtons = 3;

/// The input of the mouse since the last frame.
struct PendingInput {
    /// Each button as its last event left it.
    std::array<bool, bridgedMouseButtons> down{};
    /// A press came since the last NewFrame.
    std::array<bool, bridgedMouseButtons> pressedSinceFrame{};
    /// Wheel notches since the last NewFrame, added up; positive away from
    /// the player.
    float wheel = 0.0f;
    /// Where the cursor last stood in the drawing area; the library's mark
    /// for an unknown position until the first move.
    ImVec2 mousePosition{-FLT_MAX, -FLT_MAX};
};

} // namespace imgui_sfml::generation
