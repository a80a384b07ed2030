// What the Dear ImGui releases that the bridge is built with do differently,
// each release series' way in a folder of its own, which CMake chooses by
// the installed release's series (cmake/library-generations.cmake):
// imgui_1_86/ (Debian 12), imgui_1_90/ (tested with 1.90.1, Debian 13) and
// imgui_1_92/ (tested with 1.92.2b, Debian testing).
//
//   - How input reaches the library: 1.86 has no input queue, so the bridge
//     gathers what comes between two frames (imgui_1_86/pending_input.h) and
//     writes it into the IO record just before NewFrame; from 1.90 on the
//     library's own queue takes every change as it comes and spreads a press
//     and its release over two frames itself.
//   - What NewFrame wants of the program's own font atlas: from 1.92 on the
//     atlas is told of every frame (ImFontAtlasUpdateNewFrame) before it,
//     which also frees the texture data that each opening's rebuild left.
//
// input_translation.cpp and imgui_context.cpp call these; nothing else does.
#pragma once

#include "imgui_sfml/input_translation.h"

#include <imgui.h>

namespace imgui_sfml::generation {

/// Passes the state of Ctrl, Shift and Alt for the next frame.
void passModifiers(const ModifierKeys& modifiers);

/// Passes a press (`down`) or release of the library's mouse button `slot`
/// (0 left, 1 right, 2 middle) for the next frame.
void passButton(int slot, bool down);

/// Passes a turn of the wheel by `notches` for the next frame.
void passWheel(float notches);

/// Passes the cursor's position in the drawing area for the next frame.
void passPosition(ImVec2 position);

/// Just before ImGui::NewFrame: what came since the last frame is handed
/// over, and the font atlas readied for the frame where the release wants it.
void beforeNewFrame();

/// Just after ImGui::NewFrame: what was handed over for that frame is done
/// with.
void afterNewFrame();

/// Forgets every input passed and not yet handed over, and (on 1.86) leaves
/// the IO record as the next frame would get it: no button, notch or
/// modifier, the cursor unknown.
void forgetInput();

} // namespace imgui_sfml::generation
