// SFML window events into Dear ImGui's input record: the mouse position, the
// left, right and middle buttons, the wheel and the three modifier keys.
//
// The mouse position and the modifiers go into the record as each event is
// read. The buttons and the wheel go through a hand-over kept with the
// context (InputHandOver), which the frame gives to ImGui::NewFrame, so that
// nothing that comes between two frames is lost:
//   - a press reaches the next NewFrame as held even when its release came
//     right after it (a tap); that release reaches the frame after;
//   - wheel notches add up and reach the next NewFrame, for that frame only.
// A frame calls inputBeforeNewFrame, ImGui::NewFrame and inputAfterNewFrame,
// in that order, and may read events with translateEvent at any other time.
#pragma once

#include <array>

namespace sf {
class Event;
class Window;
} // namespace sf

namespace imgui_sfml {

/// The mouse buttons the library is told about: left, right and middle.
inline constexpr int bridgedMouseButtons = 3;

/// What the bridge keeps of the buttons and the wheel between two frames.
/// One lives with the program's ImGui context, in its IO record's
/// BackendPlatformUserData (createImGuiContext puts it there).
struct InputHandOver {
    /// Each button as its last event left it.
    std::array<bool, bridgedMouseButtons> down{};
    /// A press came since the last NewFrame.
    std::array<bool, bridgedMouseButtons> pressedSinceFrame{};
    /// Wheel notches since the last NewFrame, added up; positive away from
    /// the player.
    float wheel = 0.0f;
};

/// The hand-over of the current ImGui context.
InputHandOver& inputHandOver();

/// Takes what `event` tells about the mouse and the modifier keys: the mouse
/// position and the modifiers into the IO record of the current ImGui
/// context, buttons and wheel into its hand-over; every other event is
/// ignored. On a mouse move the cursor position is queried from `window` at
/// the time of the call, so it is relative to the window's drawing area.
void translateEvent(const sf::Event& event, const sf::Window& window);

/// The same for an event that comes from no window (a frame drawn off
/// screen, a test): on a mouse move the cursor stands at the event's own x
/// and y. Everything else is read as above.
void translateEvent(const sf::Event& event);

/// Just before ImGui::NewFrame: writes into the IO record each button as
/// down when it is held or was pressed since the last frame, and the wheel
/// notches gathered since then.
void inputBeforeNewFrame();

/// Just after ImGui::NewFrame: the frame has what was handed over, so the
/// presses and wheel notches gathered for it are done with. A release that
/// came after a press reaches the next frame; the wheel counts for one frame.
void inputAfterNewFrame();

} // namespace imgui_sfml
