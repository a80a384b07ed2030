// The placement area of one X screen, asked on a connection the caller
// already has, and the screen whose root window is a given window: what the
// public placementArea() asks on a connection of its own and what the window
// creation hook asks on the window library's connection. For the X11 sources
// of the platform layer only.
#pragma once

#include "platform/monitors.h"

#include <X11/Xlib.h>

namespace platform::x11 {

/// The placement area of `screen` on `display`: from RandR's monitor list
/// (RandR 1.5), else Xinerama's screens, chosen as choosePlacementArea does;
/// else the whole screen.
DesktopRect placementAreaOf(Display* display, int screen);

/// The screen whose root window is `window`, or -1 for any other window.
int screenWithRoot(Display* display, Window window);

} // namespace platform::x11
