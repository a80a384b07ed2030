// Dear ImGui 1.92 as the tests see it (tested with 1.92.2b): the input
// queue, no wheel lock to count on after a turn, a transparent black atlas;
// the title bar's height a field, the atlas naming the context that owns it
// and keeping a list of textures, the draw data holding a vector of its
// own, a command referring to its texture by an integer id, the glyphs of
// each font size kept apart.
#include "draw_data_lists.h"
#include "imgui_probe.h"
#include "imgui_release.h"

#include <imgui_internal.h>

#if IMGUI_VERSION_NUM < 19200 || IMGUI_VERSION_NUM > 19299
#error                                                                                                       \
    "tests/support/imgui_1_92/ is for the Dear ImGui 1.92 series; cmake/library-generations.cmake chooses it"
#endif

namespace testsupport {

const ImGuiRelease imguiRelease{
    .hasInputQueue = true,
    .wheelLockOutlastsTheTurn = false,
    .atlasBackgroundIsBlack = true,
};

float titleBarHeightOf(const ImGuiWindow& window) { return window.TitleBarHeight; }

bool inputQueued() { return ImGui::GetCurrentContext()->InputEventsQueue.Size > 0; }

DrawnFont drawnFont()
{
    // Between frames no font is bound: the default font, baked at the
    // style's size with its global scales, as every frame binds it.
    ImFont& font = *ImGui::GetDefaultFont();
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImFontBaked& baked =
        *font.GetFontBaked(style.FontSizeBase * style.FontScaleMain * style.FontScaleDpi);
    return {{baked.Glyphs.Data, static_cast<std::size_t>(baked.Glyphs.Size)}, baked.Size};
}

bool contextOwnsAtlas() { return ImGui::GetIO().Fonts->OwnerContext == ImGui::GetCurrentContext(); }

bool atlasHoldsPixels(const ImFontAtlas& atlas)
{
    // The atlas keeps a list of textures, each with its pixels.
    for (const ImTextureData* texture : atlas.TexList)
        if (texture->Pixels != nullptr)
            return true;
    return false;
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
    // A command refers to its texture, whose id is an integer.
    command.TexRef = ImTextureRef(static_cast<ImTextureID>(id));
}

} // namespace testsupport
