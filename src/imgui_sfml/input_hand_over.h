// What the bridge keeps of the input between two frames, inside the bridge
// only: the modifier keys as the key events left them, which every release
// needs to follow the keys, and what the release's folder keeps besides
// (its pending_input.h, which CMake puts on the include path: the buttons,
// notches and cursor for 1.86; nothing where the library's queue holds
// them).
#pragma once

#include "imgui_sfml/input_translation.h"

#include "pending_input.h"

namespace imgui_sfml {

/// The bridge's input record. One lives with the program's ImGui context,
/// in its IO record's BackendPlatformUserData (createImGuiContext puts it
/// there).
struct InputHandOver {
    /// The modifier keys as the key events left them.
    ModifierKeys modifiers;
    /// What the release at hand keeps until the next frame.
    generation::PendingInput pending;
};

/// The hand-over of the current ImGui context.
InputHandOver& inputHandOver();

} // namespace imgui_sfml
