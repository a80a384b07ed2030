// Dear ImGui 1.92 (tested with 1.92.2b, Debian testing): the input queue as in 1.90
// (imgui_queue/input_queue.cpp), whose key release no longer releases the
// mouse (1.90.9 on); and a font
// atlas that the program owns, as the bridge's, is told of every frame
// before NewFrame, which otherwise stops at an assertion. The bridge keeps
// the legacy texture path: the atlas is built whole at each use's start
// and read as RGBA pixels, and the renderer does not take texture updates.
#include "imgui_sfml/imgui_generation.h"

#include <imgui_internal.h>

#include <cfloat>

#if IMGUI_VERSION_NUM < 19200 || IMGUI_VERSION_NUM > 19299
#error                                                                                                       \
    "imgui_1_92/ is the bridge's part for the Dear ImGui 1.92 series; cmake/library-generations.cmake chooses it"
#endif

namespace imgui_sfml::generation {

void beforeNewFrame()
{
    // The frame NewFrame is about to begin, as the library would count it
    // for an atlas of its own: this also drops the texture records that the
    // last rebuild left for deletion. The queue hands the input over in
    // NewFrame.
    const ImGuiIO& io = ImGui::GetIO();
    const bool rendererHasTextures = (io.BackendFlags & ImGuiBackendFlags_RendererHasTextures) != 0;
    ImFontAtlasUpdateNewFrame(io.Fonts, ImGui::GetFrameCount() + 1, rendererHasTextures);
}

void forgetInput()
{
    // Drop what is queued, release every key and every mouse button, and
    // leave the cursor unknown until it moves.
    ImGuiIO& io = ImGui::GetIO();
    io.ClearEventsQueue();
    io.ClearInputKeys();
    io.ClearInputMouse();
    io.AddMousePosEvent(-FLT_MAX, -FLT_MAX);
}

} // namespace imgui_sfml::generation
