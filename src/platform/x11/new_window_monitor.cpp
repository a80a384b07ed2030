// The note between the window creation hook and the placement after the
// window's construction. The hook is a C function that the window library
// calls with Xlib's own arguments, so it cannot hand its answer to the
// placement in any other way: one note, the program's only state of this
// kind, for the one window being opened. A lock keeps it whole should two
// threads open windows at once.
#include "platform/x11/new_window_monitor.h"

#include <mutex>

namespace platform::x11 {

namespace {

// The window placed last and the monitor it was placed on.
struct Note {
    XID window = None;
    DesktopRect monitor;
};

std::mutex noteLock;
std::optional<Note> note;

} // namespace

void noteNewWindowMonitor(XID window, DesktopRect monitor)
{
    const std::lock_guard hold(noteLock);
    note = Note{window, monitor};
}

std::optional<DesktopRect> takeNewWindowMonitor(XID window)
{
    const std::lock_guard hold(noteLock);
    if (!note || note->window != window)
        return std::nullopt;
    const DesktopRect monitor = note->monitor;
    note.reset();
    return monitor;
}

} // namespace platform::x11
