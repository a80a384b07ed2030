// Dear ImGui 1.86 (Debian 12): no input queue. The library reads the IO
// record at NewFrame, so the bridge's hand-over gathers what comes between
// two frames and writes it there just before; a press is kept for the next
// frame even when its release follows at once. The font atlas needs nothing
// per frame.
#include "imgui_sfml/imgui_generation.h"

#if IMGUI_VERSION_NUM != 18600
#error "imgui_1_86/ is the bridge's part for Dear ImGui 1.86; it is tested with 1.86, 1.90.1 and 1.92.2b only"
#endif

namespace imgui_sfml::generation {

void passModifiers(const ModifierKeys&)
{
    // Written by beforeNewFrame from the hand-over, which holds them.
}

void passButton(int slot, bool down)
{
    InputHandOver& handOver = inputHandOver();
    handOver.down[slot] = down;
    if (down)
        handOver.pressedSinceFrame[slot] = true;
}

void passWheel(float notches) { inputHandOver().wheel += notches; }

void passPosition(ImVec2 position) { inputHandOver().mousePosition = position; }

void beforeNewFrame()
{
    ImGuiIO& io = ImGui::GetIO();
    const InputHandOver& handOver = inputHandOver();

    // Held, or tapped since the last frame: the frame sees the button down.
    for (int slot = 0; slot < bridgedMouseButtons; ++slot)
        io.MouseDown[slot] = handOver.down[slot] || handOver.pressedSinceFrame[slot];

    // The library clears the wheel itself when the frame ends.
    io.MouseWheel = handOver.wheel;

    // The modifiers and the cursor as the last events left them.
    io.KeyCtrl = handOver.modifiers.control.held();
    io.KeyShift = handOver.modifiers.shift.held();
    io.KeyAlt = handOver.modifiers.alt.held();
    io.MousePos = handOver.mousePosition;
}

void afterNewFrame()
{
    // Presses and notches from now on belong to the next frame.
    InputHandOver& handOver = inputHandOver();
    handOver.pressedSinceFrame = {};
    handOver.wheel = 0.0f;
}

void forgetInput()
{
    // The record as the next frame would get it from the hand-over, which
    // resetInput has made new.
    beforeNewFrame();
}

} // namespace imgui_sfml::generation
