// The program's Dear ImGui context: its creation, with the font atlas it
// works with, each frame's start, and a new context at the end of each use.
//
// A use ends by destroying the context and creating the next one, through
// the library's public API on every release it is built with: the old
// context's windows, settings, stacks and pointers go with it, and nothing
// of the library's internal start and stop is relied on. What the program
// set up and later uses change on purpose (the style, the IO record's
// settings, the bridge's backend record) is copied into the new one.
#include "imgui_sfml/imgui_context.h"

#include "imgui_sfml/imgui_generation.h"
#include "imgui_sfml/input_hand_over.h"
#include "imgui_sfml/input_translation.h"

#include <imgui.h>

namespace imgui_sfml {

namespace {

// The atlas belongs to the program, not to a context: each use's context
// works with it, and the library's shutdown leaves it alone. It is never
// destroyed: a program ended by exit() in the middle of a frame (Xlib does
// that on a broken display connection) would otherwise destroy it while the
// frame holds it locked, which the library stops at with an assertion, an
// abort instead of the exit.
ImFontAtlas& programAtlas()
{
    static ImFontAtlas& atlas = *new ImFontAtlas;
    return atlas;
}

// The bridge's data as the library's backend: its input hand-over (which
// lives as long as the program) and its names.
void installBackend(ImGuiIO& io)
{
    static InputHandOver inputState;
    io.BackendPlatformUserData = &inputState;
    io.BackendPlatformName = "quorvel_sfml";
    io.BackendRendererName = "quorvel_sfml_triangles";
}

// Takes the backend's data out of the IO record, which the library's
// shutdown wants empty (1.90 on stop at an assertion otherwise).
void removeBackend(ImGuiIO& io)
{
    io.BackendPlatformUserData = nullptr;
    io.BackendRendererUserData = nullptr;
    io.BackendPlatformName = nullptr;
    io.BackendRendererName = nullptr;
}

// Creates a context with the program's atlas and the bridge's backend, and
// makes it the current one.
void makeContext()
{
    // Check that the headers match the compiled library.
    IMGUI_CHECKVERSION();
    ImGui::SetCurrentContext(ImGui::CreateContext(&programAtlas()));
    installBackend(ImGui::GetIO());
}

// The look of the program's first context.
void setProgramStyle()
{
    // The palette the library's older releases started with; the dialog
    // sets its own few colours over it at every opening.
    ImGui::StyleColorsClassic();
    // Lines are drawn as plain triangles: the per-triangle renderer binds one
    // texture rectangle per triangle and cannot draw the textured line strips.
    ImGui::GetStyle().AntiAliasedLinesUseTex = false;
}

// The settings of the IO record that a use may have set: no input or
// output, which a new context starts without. (The record itself is not
// copied: its vectors are not safe to copy while empty.)
struct IoSettings {
    ImGuiConfigFlags configFlags;
    ImGuiBackendFlags backendFlags;
    ImVec2 displaySize;
    ImVec2 displayFramebufferScale;
    float iniSavingRate;
    const char* iniFilename;
    const char* logFilename;
    void* userData;
    bool mouseDrawCursor;
    float mouseDoubleClickTime;
    float mouseDoubleClickMaxDist;
    float mouseDragThreshold;
    float keyRepeatDelay;
    float keyRepeatRate;

    /// The settings of `io`.
    static IoSettings of(const ImGuiIO& io)
    {
        return {io.ConfigFlags,
                io.BackendFlags,
                io.DisplaySize,
                io.DisplayFramebufferScale,
                io.IniSavingRate,
                io.IniFilename,
                io.LogFilename,
                io.UserData,
                io.MouseDrawCursor,
                io.MouseDoubleClickTime,
                io.MouseDoubleClickMaxDist,
                io.MouseDragThreshold,
                io.KeyRepeatDelay,
                io.KeyRepeatRate};
    }

    /// Writes them into `io`.
    void applyTo(ImGuiIO& io) const
    {
        io.ConfigFlags = configFlags;
        io.BackendFlags = backendFlags;
        io.DisplaySize = displaySize;
        io.DisplayFramebufferScale = displayFramebufferScale;
        io.IniSavingRate = iniSavingRate;
        io.IniFilename = iniFilename;
        io.LogFilename = logFilename;
        io.UserData = userData;
        io.MouseDrawCursor = mouseDrawCursor;
        io.MouseDoubleClickTime = mouseDoubleClickTime;
        io.MouseDoubleClickMaxDist = mouseDoubleClickMaxDist;
        io.MouseDragThreshold = mouseDragThreshold;
        io.KeyRepeatDelay = keyRepeatDelay;
        io.KeyRepeatRate = keyRepeatRate;
    }
};

} // namespace

void createImGuiContext()
{
    // Made once, when there is none yet; releaseImGui makes each later one.
    if (ImGui::GetCurrentContext() != nullptr)
        return;
    makeContext();
    setProgramStyle();
}

void newFrame()
{
    // The input since the last frame and, where the release wants it, the
    // atlas readied; then the library's frame.
    generation::beforeNewFrame();
    ImGui::NewFrame();
    generation::afterNewFrame();
}

void releaseImGui()
{
    IM_ASSERT(ImGui::GetCurrentContext() != nullptr
              && "releaseImGui: no ImGui context; call createImGuiContext first");
    ImGuiContext* const used = ImGui::GetCurrentContext();

    // What the next use keeps, copied aside.
    const ImGuiStyle style = ImGui::GetStyle();
    const IoSettings settings = IoSettings::of(ImGui::GetIO());

    // Free the font data and pixel buffers; the next use builds them anew.
    programAtlas().Clear();

    // The library's end of the context writes the layout file (only when a
    // frame has begun in it, which is when it read the file) and frees its
    // windows, stored settings and stacks, the pushed style colours
    // included; the backend's data is out of the way first.
    removeBackend(ImGui::GetIO());
    ImGui::DestroyContext(used);

    // The next use's context: the same atlas and backend, the kept style
    // and settings; its first frame reads the layout file again.
    makeContext();
    ImGui::GetStyle() = style;
    settings.applyTo(ImGui::GetIO());

    // The next use starts with no input left over from this one.
    resetInput();
}

} // namespace imgui_sfml
