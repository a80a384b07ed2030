// The program's one Dear ImGui context, its whole life: created before the
// first use of the library, kept until the program ends, and shut down and
// readied again at the end of every use (every settings dialog opening).
#pragma once

namespace imgui_sfml {

/// Creates the program-wide ImGui context on the first call and does nothing
/// on later calls. The context gets a font atlas that the program owns, the
/// bridge's input hand-over (input_translation.h), the bridge's backend
/// names, the classic colour palette and untextured anti-aliased lines; what
/// callers later write into its IO record and style persists from one use of
/// the library to the next.
void createImGuiContext();

/// Ends one use of the library without giving up the context: empties the
/// font atlas, writes the window-layout file if a frame began since the last
/// start, frees the library's windows, settings and stacks (pushed style
/// colours included), and readies the library to start again. The IO record
/// and the style are kept. Needs the context of createImGuiContext.
void releaseImGui();

} // namespace imgui_sfml
