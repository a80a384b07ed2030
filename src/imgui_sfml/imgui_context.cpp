// The program's one Dear ImGui context and the font atlas it works with.
#include "imgui_context.h"

#include "input_translation.h"

#include <imgui.h>

namespace {

// Creates the context with the program's own atlas and its one-time style.
ImGuiContext* makeProgramContext()
{
    // The atlas belongs to the program, not to the context: the library's
    // shutdown deletes an atlas that its context owns, and releaseImGui
    // shuts the library down at the end of every dialog opening.
    static ImFontAtlas programAtlas;

    // Check that the headers match the compiled library.
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext(&programAtlas);

    // The bridge's input hand-over lives as long as the context, where the
    // library keeps a platform backend's data; its shutdown leaves it alone.
    static InputHandOver inputState;
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformUserData = &inputState;
    io.BackendPlatformName = "quorvel_sfml";

    // The palette the library's older releases started with; the dialog
    // sets its own few colours over it at every opening.
    ImGui::StyleColorsClassic();
    // Lines are drawn as plain triangles: the per-triangle renderer binds one
    // texture rectangle per triangle and cannot draw the textured line strips.
    ImGui::GetStyle().AntiAliasedLinesUseTex = false;
    return context;
}

} // namespace

void createImGuiContext()
{
    // Created once, on the first call; the context is never destroyed.
    static ImGuiContext* const context = makeProgramContext();
    (void)context;
}
