// Draw data made by hand over draw lists that the caller keeps: for the
// renderer's tests and benchmark, which draw lists of their own.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <vector>

namespace testsupport {

/// Points `data` at `lists`, as they stand: no list is dropped or changed,
/// empty ones included. The lists must outlive every use of `data`.
inline void setDrawLists(ImDrawData& data, std::vector<ImDrawList*>& lists)
{
#if IMGUI_VERSION_NUM < 18980
    // Up to 1.89.7 the draw data points at an array of its caller's.
    data.CmdLists = lists.data();
#else
    // From 1.89.8 on it holds a vector of its own, filled as the caller's.
    data.CmdLists.resize(0);
    for (ImDrawList* list : lists)
        data.CmdLists.push_back(list);
#endif
    data.CmdListsCount = static_cast<int>(lists.size());
}

/// Gives `command` the texture id `id`.
inline void setTextureId(ImDrawCmd& command, std::uintptr_t id)
{
#if IMGUI_VERSION_NUM >= 19200
    // From 1.92 on a command refers to its texture, whose id is an integer.
    command.TexRef = ImTextureRef(static_cast<ImTextureID>(id));
#else
    command.TextureId = reinterpret_cast<ImTextureID>(id);
#endif
}

} // namespace testsupport
