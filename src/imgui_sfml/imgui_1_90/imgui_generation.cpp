// Dear ImGui 1.90 (1.90.1, Debian 13): the library's input queue orders the
// input and spreads a press and its release over two frames itself; the
// bridge adds each change to it as it comes, the modifiers as ImGuiMod_*
// keys (1.89 on). The font atlas needs nothing per frame.
#include "imgui_sfml/imgui_generation.h"

#if IMGUI_VERSION_NUM != 19010
#error                                                                                                       \
    "imgui_1_90/ is the bridge's part for Dear ImGui 1.90.1; it is tested with 1.86, 1.90.1 and 1.92.2b only"
#endif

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

void beforeNewFrame()
{
    // The queue hands everything over in NewFrame.
}

void afterNewFrame() {}

void forgetInput()
{
    // Drop what is queued, release every key and button (ClearInputKeys
    // releases the mouse too up to 1.90.8), and leave the cursor unknown
    // until it moves.
    ImGuiIO& io = ImGui::GetIO();
    io.ClearEventsQueue();
    io.ClearInputKeys();
    io.AddMousePosEvent(-FLT_MAX, -FLT_MAX);
}

} // namespace imgui_sfml::generation
