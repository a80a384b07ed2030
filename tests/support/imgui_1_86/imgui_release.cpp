// Dear ImGui 1.86 as the tests see it: no input queue, the wheel lock kept
// after a turn, a transparent white atlas; the title bar's height a call,
// the atlas's ownership a context flag, the draw data pointing at its
// caller's array of lists.
#include "draw_data_lists.h"
#include "imgui_probe.h"
#include "imgui_release.h"

#include <imgui_internal.h>

#if IMGUI_VERSION_NUM < 18600 || IMGUI_VERSION_NUM > 18699
#error                                                                                                       \
    "tests/support/imgui_1_86/ is for the Dear ImGui 1.86 series; cmake/library-generations.cmake chooses it"
#endif

namespace testsupport {

const ImGuiRelease imguiRelease{
    .hasInputQueue = false,
    .wheelLockOutlastsTheTurn = true,
    .atlasBackgroundIsBlack = false,
};

float titleBarHeightOf(const ImGuiWindow& window) { return window.TitleBarHeight(); }

bool inputQueued() { return false; }

DrawnFont drawnFont()
{
    const ImFont& font = *ImGui::GetFont();
    return {{font.Glyphs.Data, static_cast<std::size_t>(font.Glyphs.Size)}, ImGui::GetFontSize()};
}

bool contextOwnsAtlas() { return ImGui::GetCurrentContext()->FontAtlasOwnedByContext; }

bool atlasHoldsPixels(const ImFontAtlas& atlas)
{
    return atlas.TexPixelsRGBA32 != nullptr || atlas.TexPixelsAlpha8 != nullptr;
}

void setDrawLists(ImDrawData& data, std::vector<ImDrawList*>& lists)
{
    // The draw data points at an array of its caller's.
    data.CmdLists = lists.data();
    data.CmdListsCount = static_cast<int>(lists.size());
}

void setTextureId(ImDrawCmd& command, std::uintptr_t id)
{
    command.TextureId = reinterpret_cast<ImTextureID>(id);
}

} // namespace testsupport
