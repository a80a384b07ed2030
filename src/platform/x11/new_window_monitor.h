// The placement area (the primary monitor, or the part of it that monitors
// mirroring it show too) that the window creation hook took for the window it
// placed last, kept until the placement right after that window's
// construction takes it, so that the monitors are asked once per window.
// For the X11 sources of the platform layer only.
#pragma once

#include "platform/monitors.h"

#include <X11/X.h>

#include <optional>

namespace platform::x11 {

/// Notes that the window `window` was placed on `monitor` when it was
/// created, in place of any earlier note.
void noteNewWindowMonitor(XID window, DesktopRect monitor);

/// The monitor noted for `window`, handed out once: the note is dropped
/// when it is taken. Nothing when there is no note or the note is another
/// window's (which keeps it).
std::optional<DesktopRect> takeNewWindowMonitor(XID window);

} // namespace platform::x11
