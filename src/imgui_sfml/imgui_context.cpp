// The program's one Dear ImGui context: its creation, with the font atlas it
// works with, and the shutdown and restart at the end of each use.
#include "imgui_sfml/imgui_context.h"

#include "imgui_sfml/input_translation.h"

#include <imgui.h>
#include <imgui_internal.h>

// releaseImGui shuts the library down and starts it again inside one context
// through the library's internal Shutdown and Initialize, which it relies on
// as these releases have them: Shutdown forgets io.Fonts, leaves
// SettingsLoaded set and (on 1.90) stops at a backend's data still in
// the IO record; Initialize wants SettingsLoaded clear. Built and tested with
// 1.86 (Debian 12) and 1.90.1 (Debian 13); for another release, and before
// widening the guard, check those steps against it.
#if IMGUI_VERSION_NUM != 18600 && (IMGUI_VERSION_NUM < 19000 || IMGUI_VERSION_NUM >= 19100)
#error "releaseImGui is tested with Dear ImGui 1.86 and 1.90.x; check its Shutdown and Initialize first"
#endif

namespace imgui_sfml {

namespace {

// Creates the context with the program's own atlas and its one-time style.
ImGuiContext* makeProgramContext()
{
    // The atlas belongs to the program, not to the context: the library's
    // shutdown deletes an atlas that its context owns, and releaseImGui
    // shuts the library down at the end of every use. It is never destroyed,
    // like the context: a program ended by exit() in the middle of a frame
    // (Xlib does that on a broken display connection) would otherwise
    // destroy it while the frame holds it locked, which the library stops
    // at with an assertion, an abort instead of the exit.
    static ImFontAtlas& programAtlas = *new ImFontAtlas;

    // Check that the headers match the compiled library.
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext(&programAtlas);

    // The bridge's input hand-over lives as long as the context, where the
    // library keeps a platform backend's data; its shutdown leaves it alone.
    static InputHandOver inputState;
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformUserData = &inputState;
    io.BackendPlatformName = "quorvel_sfml";
    io.BackendRendererName = "quorvel_sfml_triangles";

    // The palette the library's older releases started with; the dialog
    // sets its own few colours over it at every opening.
    ImGui::StyleColorsClassic();
    // Lines are drawn as plain triangles: the per-triangle renderer binds one
    // texture rectangle per triangle and cannot draw the textured line strips.
    ImGui::GetStyle().AntiAliasedLinesUseTex = false;
    return context;
}

// The shutdown frees the windows but leaves a few of the context's pointers
// to them set, and starting again does not clear them: the window the wheel
// is locked on (kept for a while after a turn, and used by the next turn
// before any move) and those of the window list that Ctrl+Tab shows.
void forgetFreedWindows(ImGuiContext& context)
{
    context.WheelingWindow = nullptr;
#if IMGUI_VERSION_NUM < 19000
    context.WheelingWindowTimer = 0.0f;
#else
    context.WheelingWindowReleaseTimer = 0.0f;
#endif
    context.NavWindowingTarget = nullptr;
    context.NavWindowingTargetAnim = nullptr;
    context.NavWindowingListWindow = nullptr;
}

/// What the bridge keeps in the IO record as the library's backend.
struct BackendRecord {
    void* platformUserData;
    void* rendererUserData;
    const char* platformName;
    const char* rendererName;
};

// Takes the backend's data out of the IO record, which the library's
// shutdown wants empty (1.90 stops at an assertion otherwise).
BackendRecord takeBackend(ImGuiIO& io)
{
    const BackendRecord record{io.BackendPlatformUserData, io.BackendRendererUserData, io.BackendPlatformName,
                               io.BackendRendererName};
    io.BackendPlatformUserData = nullptr;
    io.BackendRendererUserData = nullptr;
    io.BackendPlatformName = nullptr;
    io.BackendRendererName = nullptr;
    return record;
}

// Puts the backend's data back once the library has started again.
void restoreBackend(ImGuiIO& io, const BackendRecord& record)
{
    io.BackendPlatformUserData = record.platformUserData;
    io.BackendRendererUserData = record.rendererUserData;
    io.BackendPlatformName = record.platformName;
    io.BackendRendererName = record.rendererName;
}

// The library's internal shutdown and start of `context`, which is the
// current one: 1.86 names the context, 1.90 uses the current one.
void shutdownLibrary([[maybe_unused]] ImGuiContext& context)
{
#if IMGUI_VERSION_NUM < 19000
    ImGui::Shutdown(&context);
#else
    ImGui::Shutdown();
#endif
}

void initializeLibrary([[maybe_unused]] ImGuiContext& context)
{
#if IMGUI_VERSION_NUM < 19000
    ImGui::Initialize(&context);
#else
    ImGui::Initialize();
#endif
}

} // namespace

void createImGuiContext()
{
    // Created once, on the first call; the context is never destroyed.
    static ImGuiContext* const context = makeProgramContext();
    (void)context;
}

void releaseImGui()
{
    IM_ASSERT(ImGui::GetCurrentContext() != nullptr
              && "releaseImGui: no ImGui context; call createImGuiContext first");
    ImGuiContext& context = *ImGui::GetCurrentContext();
    ImFontAtlas* const atlas = context.IO.Fonts;

    // Free the font data and pixel buffers; the next use builds them anew.
    atlas->Clear();

    // The library's shutdown writes the layout file (only when a frame has
    // begun since the last start, which is what SettingsLoaded records) and
    // frees the windows, stored settings and stacks, the pushed style colours
    // included. It does not free the context, so the IO record and the style
    // survive until the next use. The backend's data is handed back before
    // it and put in place again after it. The shutdown forgets the atlas:
    // io.Fonts is set to null (the atlas is the program's and is not
    // deleted), so the atlas is given back. SettingsLoaded outlives the
    // shutdown, but starting the library again requires it clear, and
    // clearing it also makes the next use's first NewFrame read the layout
    // file again.
    const BackendRecord backend = takeBackend(context.IO);
    shutdownLibrary(context);
    context.IO.Fonts = atlas;
    context.SettingsLoaded = false;
    forgetFreedWindows(context);
    initializeLibrary(context);
    restoreBackend(context.IO, backend);

    // The next use starts with no input left over from this one.
    resetInput();
}

} // namespace imgui_sfml
