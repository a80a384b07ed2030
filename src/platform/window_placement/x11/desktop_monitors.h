// The monitors of an X display's screen, on a connection the caller holds:
// what desktopMonitors() reports on a connection of its own and what the
// window creation hook reports on the window library's connection. For the
// X11 sources of the window placement only.
#pragma once

#include "platform/window_placement.h"

#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

/// The monitors of `screen` on `display`: RandR's monitor list (RandR 1.5)
/// when it has a primary monitor to offer (choosePrimaryMonitor), else
/// Xinerama's screens (the first one primary) when they have, else the whole
/// screen as one primary monitor.
std::vector<Monitor> screenMonitors(Display* display, int screen);

} // namespace platform::x11
