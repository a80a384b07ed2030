// The display check: one connection to the X display named by DISPLAY,
// opened and closed again at once.
#include "platform/display_check.h"

#if !defined(_WIN32) && !defined(__APPLE__)
#include <X11/Xlib.h>

#include <cstdlib>
#endif

namespace platform {

#if defined(_WIN32) || defined(__APPLE__)

std::optional<std::string> displayProblem() { return std::nullopt; }

#else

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

#endif

} // namespace platform
