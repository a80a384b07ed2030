// SFML window events into Dear ImGui's input: the mouse position, the left,
// right and middle buttons, the wheel and the three modifier keys.
//
// Nothing an event tells reaches the library in the middle of a frame: every
// event waits for the next ImGui::NewFrame, so a frame never sees its input
// change under it (the library checks at the end of a frame that the
// modifiers it derived at the start still hold). And nothing that comes
// between two frames is lost:
//   - a press reaches the next frame as held even when its release came
//     right after it (a tap); that release reaches the frame after;
//   - wheel notches add up and reach the next frame, for that frame only;
//   - Ctrl, Shift and Alt follow the keys themselves: the press or release
//     of a modifier key sets or clears its modifier (left and right kept
//     apart), any other key event brings all three to the state it carries
//     (a modifier it reports held on no side seen is released by either
//     side's key), and losing the focus clears them. The system (Super) key
//     is not told.
// Dear ImGui 1.86 has no input queue, so the bridge keeps the hand-over
// itself (imgui_1_86/); from 1.90 on the library's own event queue does
// the same, and the bridge feeds it (imgui_generation.h).
//
// A frame begins with newFrame (imgui_context.h), which hands the input over
// around ImGui::NewFrame, and may read events with translateEvent at any
// other time. resetInput forgets everything, so that a new use of the
// library starts with no button, notch or modifier held over from the last
// one.
#pragma once

#include <imgui.h>

#include <SFML/System/Vector2.hpp>

namespace sf {
class Event;
class Window;
} // namespace sf

namespace imgui_sfml {

/// One modifier (Ctrl, Shift or Alt) as the key events left it: each side on
/// its own, so that releasing one side while the other is held leaves the
/// modifier held, and held on no known side when only another key's flags
/// told of it (the key went down before the window had the focus).
struct ModifierSides {
    bool left = false;        ///< the left key is held
    bool right = false;       ///< the right key is held
    bool unknownSide = false; ///< held, as another key's flags say, by a key whose press was not seen

    /// The modifier is held.
    bool held() const { return left || right || unknownSide; }
};

/// The three modifiers the library is told about.
struct ModifierKeys {
    ModifierSides control; ///< Ctrl
    ModifierSides shift;   ///< Shift
    ModifierSides alt;     ///< Alt
};

/// Takes what `event` tells about the mouse and the modifier keys for the
/// next frame; every other event is ignored. On a mouse move the cursor
/// position is queried from `window` at the time of the call, so it is
/// relative to the window's drawing area.
void translateEvent(const sf::Event& event, const sf::Window& window);

/// The same for an event that comes from no window (a frame drawn off
/// screen, a test): on a mouse move the cursor stands at the event's own x
/// and y. Everything else is read as above.
void translateEvent(const sf::Event& event);

/// Tells the next frame that the cursor stands at `position` in the drawing
/// area, as a move there would: for a use of the library that begins under a
/// pointer that has not moved yet.
void placeCursor(sf::Vector2i position);

/// Forgets all input: no button held or pressed, no notch pending, no
/// modifier held, the cursor position unknown until the next move.
void resetInput();

} // namespace imgui_sfml
