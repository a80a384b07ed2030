// The desktop of an X display's screen, on a connection the caller holds:
// what currentDesktop() reports on a connection of its own and what the
// window creation hook reports on the window library's connection. For the
// X11 sources of the window placement only.
#pragma once

#include "platform/window_placement.h"

#include <X11/Xlib.h>

namespace platform::x11 {

/// The desktop of `screen` on `display`. Its monitors: RandR's monitor list
/// (RandR 1.5) when it has a primary monitor to offer
/// (choosePrimaryMonitor), else Xinerama's screens (the first one primary)
/// when they have, else the whole screen as one primary monitor.
Desktop screenDesktop(Display* display, int screen);

} // namespace platform::x11
