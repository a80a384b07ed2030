// Whether the program can open windows at all: on X11 it needs a display
// server to connect to, which a session without a desktop (DISPLAY unset, or
// its server gone) does not have.
#pragma once

#include <optional>
#include <string>

namespace platform {

/// Nothing when windows can be opened; otherwise one line (no line break)
/// saying that the display cannot be opened and which one. Connects to the
/// display to find out, and keeps that connection until the program ends, so
/// that the display's server does not reset between the check and the
/// windows' own connection. Windows always has a display.
std::optional<std::string> displayProblem();

} // namespace platform
