// Dear ImGui 1.86 (Debian 12): no input queue. The library reads the IO
// record at NewFrame, so the bridge's hand-over gathers what comes between
// two frames (pending_input.h) and writes it there just before; a press is
// kept for the next frame even when its release follows at once. The font
// atlas needs nothing per frame.
#include "imgui_sfml/imgui_generation.h"

#include "imgui_sfml/input_hand_over.h"

#if IMGUI_VERSION_NUM < 18600 || IMGUI_VERSION_NUM > 18699
#error                                                                                                       \
    "imgui_1_86/ is the bridge's part for the Dear ImGui 1.86 series; cmake/library-generations.cmake chooses it"
#endif

namespace imgui_sfml::generation {

void passModifiers(const ModifierKeys&)
{
    // Written by beforeNewFrame from the hand-over, which holds them.
}

void passButton(int slot, bool down)
{
    PendingInput& pending = inputHandOver().pending;
    pending.down[slot] = down;
    if (down)
        pending.pressedSinceFrame[slot] = true;
}

void passWheel(float notches) { inputHandOver().pending.wheel += notches; }

void passPosition(ImVec2 position) { inputHandOver().pending.mousePosition = position; }

void beforeNewFrame()
{
    ImGuiIO& io = ImGui::GetIO();
    const InputHandOver& handOver = inputHandOver();
    const PendingInput& pending = handOver.pending;

    // Held, or tapped since the last frame: the frame sees the button down.
    for (int slot = 0; slot < bridgedMouseButtons; ++slot)
        io.MouseDown[slot] = pending.down[slot] || pending.pressedSinceFrame[slot];

    // The library clears the wheel itself when the frame ends.
    io.MouseWheel = pending.wheel;

    // The modifiers and the cursor as the last events left them.
    io.KeyCtrl = handOver.modifiers.control.held();
    io.KeyShift = handOver.modifiers.shift.held();
    io.KeyAlt = handOver.modifiers.alt.held();
    io.MousePos = pending.mousePosition;
}

void afterNewFrame()
{
    // Presses and notches from now on belong to the next frame.
    PendingInput& pending = inputHandOver().pending;
    pending.pressedSinceFrame = {};
    pending.wheel = 0.0f;
}

void forgetInput()
{
    // The record as the next frame would get it from the hand-over, which
    // resetInput has made new.
    beforeNewFrame();
}

} // namespace imgui_sfml::generation
