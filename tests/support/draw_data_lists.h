// Draw data made by hand over draw lists that the caller keeps: for the
// renderer's tests and benchmark, which draw lists of their own. The draw
// data's list field and a command's texture field are spelled differently
// from one release to another (imgui_release.h).
#pragma once

#include <imgui.h>

#include <cstdint>
#include <vector>

namespace testsupport {

/// Points `data` at `lists`, as they stand: no list is dropped or changed,
/// empty ones included. The lists must outlive every use of `data`.
void setDrawLists(ImDrawData& data, std::vector<ImDrawList*>& lists);

/// Gives `command` the texture id `id`.
void setTextureId(ImDrawCmd& command, std::uintptr_t id);

} // namespace testsupport
