// Dear ImGui 1.90 on (the input queue): the library's queue holds what comes
// between two frames, so the bridge keeps nothing of its own besides the
// modifier keys.
#pragma once

namespace imgui_sfml::generation {

/// Nothing: the library's input queue holds it.
struct PendingInput {};

} // namespace imgui_sfml::generation
