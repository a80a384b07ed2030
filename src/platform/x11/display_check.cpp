// The display check on X11: a connection to the display named by DISPLAY,
// kept open until the program ends.
#include "platform/display_check.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace platform {

namespace {

/// The connection of the last check that found the display, never closed: a
/// server that resets when its last client leaves (as one that xinit starts
/// for this program alone does) would otherwise reset between the check and
/// the window library's own connection, which then lands in the reset and
/// fails. The system closes it when the program ends.
Display* heldConnection = nullptr;

} // namespace

std::optional<std::string> displayProblem()
{
    // Unset or empty: Xlib has nothing to connect to.
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return std::string("cannot open the display: DISPLAY is not set");

    // A server that is not there (any more) refuses the connection.
    Display* display = XOpenDisplay(name);
    if (display == nullptr)
        return "cannot open the display \"" + std::string(name) + "\"";

    // Held from now on; an earlier check's connection goes once this one is
    // open, so the server is never left without one of ours.
    if (heldConnection != nullptr)
        XCloseDisplay(heldConnection);
    heldConnection = display;
    return std::nullopt;
}

} // namespace platform
