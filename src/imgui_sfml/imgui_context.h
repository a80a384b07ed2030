// The program's one Dear ImGui context, created before the first settings
// dialog opens and kept until the program ends.
#pragma once

/// Creates the program-wide ImGui context on the first call and does nothing
/// on later calls. The context gets a font atlas that the program owns, the
/// bridge's input hand-over (input_translation.h), the classic colour palette
/// and untextured anti-aliased lines; what callers later write into its IO
/// record and style persists from one dialog opening to the next.
void createImGuiContext();
