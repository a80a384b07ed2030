// Dear ImGui 1.90 (tested with 1.90.1, Debian 13): input goes through the
// library's queue (imgui_queue/input_queue.cpp); forgetting it clears the
// queue and the keys, whose clearing releases the mouse too up to 1.90.8,
// and from 1.90.9 on the mouse's own clearing. The font atlas needs nothing
// per frame.
#include "imgui_sfml/imgui_generation.h"

#include <cfloat>

#if IMGUI_VERSION_NUM < 19000 || IMGUI_VERSION_NUM > 19099
#error                                                                                                       \
    "imgui_1_90/ is the bridge's part for the Dear ImGui 1.90 series; cmake/library-generations.cmake chooses it"
#endif

namespace imgui_sfml::generation {

void beforeNewFrame()
{
    // The queue hands everything over in NewFrame.
}

void forgetInput()
{
    // Drop what is queued, release every key and button (ClearInputKeys
    // releases the mouse too up to 1.90.8; 1.90.9 has ClearInputMouse for
    // it), and leave the cursor unknown until it moves.
    ImGuiIO& io = ImGui::GetIO();
    io.ClearEventsQueue();
    io.ClearInputKeys();
#if IMGUI_VERSION_NUM >= 19090
    io.ClearInputMouse();
#endif
    io.AddMousePosEvent(-FLT_MAX, -FLT_MAX);
}

} // namespace imgui_sfml::generation
