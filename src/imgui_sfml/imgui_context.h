// The program's Dear ImGui context, its whole life: created before the
// first use of the library, each frame begun with the input gathered since
// the last, and given up for a new one at the end of every use (every
// settings dialog opening).
#pragma once

namespace imgui_sfml {

/// Creates the program's ImGui context when there is none (the first call)
/// and does nothing on later calls. The context gets a font atlas that the
/// program owns, the bridge's input hand-over (input_hand_over.h), the
/// bridge's backend names, the classic colour palette and untextured
/// anti-aliased lines; what callers later write into its style and the IO
/// record's settings persists from one use of the library to the next.
void createImGuiContext();

/// Begins a library frame: hands over the input gathered since the last
/// frame, readies the font atlas where the library release wants it, and
/// calls ImGui::NewFrame. Call it in place of ImGui::NewFrame.
void newFrame();

/// Ends one use of the library: empties the font atlas, then destroys the
/// context, which writes the window-layout file if a frame began in it and
/// frees the library's windows, settings and stacks (pushed style colours
/// included), and makes the next one current: with the same atlas and
/// backend, the style as this use left it, and the IO record's settings
/// (configuration and backend flags, display size and scale, layout and log
/// file names and saving rate, user data, cursor drawing, click, drag and
/// key-repeat timings). It starts with no input. Needs a current context
/// made by createImGuiContext or by an earlier releaseImGui.
void releaseImGui();

} // namespace imgui_sfml
