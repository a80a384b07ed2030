// How input reaches Dear ImGui from 1.90 on (built with imgui_1_90/ and
// imgui_1_92/): the library's input queue orders the input and spreads a
// press and its release over two frames itself, so the bridge adds each
// change to it as it comes, the modifiers as ImGuiMod_* keys (1.89 on).
// What the queue's releases do differently (the atlas before NewFrame, how
// input is forgotten) stays in each release's own file.
#include "imgui_sfml/imgui_generation.h"

namespace imgui_sfml::generation {

void passModifiers(const ModifierKeys& modifiers)
{
    // All three; the library drops what did not change.
    ImGuiIO& io = ImGui::GetIO();
    io.AddKeyEvent(ImGuiMod_Ctrl, modifiers.control.held());
    io.AddKeyEvent(ImGuiMod_Shift, modifiers.shift.held());
    io.AddKeyEvent(ImGuiMod_Alt, modifiers.alt.held());
}

void passButton(int slot, bool down) { ImGui::GetIO().AddMouseButtonEvent(slot, down); }

void passWheel(float notches) { ImGui::GetIO().AddMouseWheelEvent(0.0f, notches); }

void passPosition(ImVec2 position) { ImGui::GetIO().AddMousePosEvent(position.x, position.y); }

void afterNewFrame()
{
    // The queue handed over in NewFrame what it had for the frame.
}

} // namespace imgui_sfml::generation
