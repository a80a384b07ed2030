// Whether the program can open windows at all: on X11 it needs a display
// server to connect to, which a session without a desktop (DISPLAY unset, or
// its server gone) does not have.
#pragma once

#include <optional>
#include <string>

namespace platform {

/// Nothing when windows can be opened; otherwise one line (no line break)
/// saying that the display cannot be opened and which one. Connects to the
/// display and disconnects again to find out. Windows always has one.
std::optional<std::string> displayProblem();

} // namespace platform
