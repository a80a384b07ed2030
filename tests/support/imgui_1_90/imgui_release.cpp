// Dear ImGui 1.90 as the tests see it (tested with 1.90.1): the input queue,
// no wheel lock to count on after a turn, a transparent white atlas; the
// title bar's height a call up to 1.90.7 and a field from 1.90.8 on, the
// atlas's ownership a context flag, the draw data holding a vector of its
// own.
#include "draw_data_lists.h"
#include "imgui_probe.h"
#include "imgui_release.h"

#include <imgui_internal.h>

#if IMGUI_VERSION_NUM < 19000 || IMGUI_VERSION_NUM > 19099
#error                                                                                                       \
    "tests/support/imgui_1_90/ is for the Dear ImGui 1.90 series; cmake/library-generations.cmake chooses it"
#endif

namespace testsupport {

const ImGuiRelease imguiRelease{
    .hasInputQueue = true,
    .wheelLockOutlastsTheTurn = false,
    .atlasBackgroundIsBlack = false,
};

float titleBarHeightOf(const ImGuiWindow& window)
{
#if IMGUI_VERSION_NUM >= 19080
    // A field since 1.90.8, kept up to date by Begin.
    return window.TitleBarHeight;
#else
    return window.TitleBarHeight();
#endif
}

bool inputQueued() { return ImGui::GetCurrentContext()->InputEventsQueue.Size > 0; }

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
    // The draw data holds a vector of its own, filled as the caller's.
    data.CmdLists.resize(0);
    for (ImDrawList* list : lists)
        data.CmdLists.push_back(list);
    data.CmdListsCount = static_cast<int>(lists.size());
}

void setTextureId(ImDrawCmd& command, std::uintptr_t id)
{
    command.TextureId = reinterpret_cast<ImTextureID>(id);
}

} // namespace testsupport
