// Dear ImGui 1.90 (1.90.1, Debian 13): input goes through the library's
// queue (imgui_queue/input_queue.cpp); forgetting it clears the queue and
// the keys, whose clearing releases the mouse too up to 1.90.8. The font
// atlas needs nothing per frame.
#include "imgui_sfml/imgui_generation.h"

#if IMGUI_VERSION_NUM != 19010
#error                                                                                                       \
    "imgui_1_90/ is the bridge's part for Dear ImGui 1.90.1; it is tested with 1.86, 1.90.1 and 1.92.2b only"
#endif

namespace imgui_sfml::generation {

void beforeNewFrame()
{
    // The queue hands everything over in NewFrame.
}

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
