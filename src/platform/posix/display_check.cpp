// The display check on X11: one connection to the display named by DISPLAY,
// opened and closed again at once.
#include "platform/display_check.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace platform {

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
    XCloseDisplay(display);
    return std::nullopt;
}

} // namespace platform
