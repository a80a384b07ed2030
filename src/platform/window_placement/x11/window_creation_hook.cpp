// The program's own XCreateWindow, built with SFML 2.5 only: it starts the
// window library's new windows where the window placement's rule puts them
// (chooseWindowPosition, platform/window_placement.h), with the monitors
// asked on the library's own connection.
//
// SFML 2.5 opens a new window at ((screen width - width) / 2, (screen width -
// height) / 2): the screen's width serves for both coordinates, so on a
// screen more than twice as wide as high (3440 x 1440, two 1080p monitors as
// one screen) the window lies wholly below the screen. SFML then waits,
// inside the window's construction, for the window to become visible, and
// without a window manager to move it that wait never ends. SFML 2.6 takes
// the height, SFML 3 places no window, and neither gets this file: only the
// SFML 2.5 row of cmake/library-generations.cmake names this workaround.
//
// The executable exports XCreateWindow (CMakeLists.txt), so the window
// library's calls reach this definition before Xlib's. It moves exactly
// SFML's new windows, and passes every call on to Xlib's own with the
// window's place, moved or as asked:
//   - a top-level window (a child of a root window): a child keeps its place
//     within its parent;
//   - that draws (InputOutput, or CopyFromParent, which for a root window is
//     InputOutput): an InputOnly window is never seen;
//   - that the window manager handles (not override-redirect): a menu or
//     tooltip places itself;
//   - asked for at SFML 2.5's own place for its size: a caller that chose
//     another place keeps it (so does SFML's own hidden 1 x 1 window at 0, 0,
//     which holds its shared drawing context and is never shown).
// The placement right after the window's construction asks the monitors
// again, on a connection of its own: keeping this answer for it saved under
// half a millisecond a window, not worth a process-wide note.
#include "platform/window_placement/x11/window_creation_hook.h"
#include "platform/window_placement.h"
#include "platform/window_placement/x11/desktop.h"

#include <X11/Xlib.h>

#include <dlfcn.h>
#include <errno.h>

#include <cstdio>
#include <cstdlib>

namespace platform::x11 {

namespace {

// Xlib's XCreateWindow.
using CreateWindowFunction = Window (*)(Display*, Window, int, int, unsigned int, unsigned int, unsigned int,
                                        int, unsigned int, Visual*, unsigned long, XSetWindowAttributes*);

// The coordinate SFML 2.5 starts a window of `length` at on a screen
// `screenWidth` wide, computed as SFML computes it: in unsigned numbers, so
// a window wider than the screen is asked for far to the right.
int sfmlFirstCoordinate(int screenWidth, unsigned int length)
{
    return static_cast<int>((static_cast<unsigned int>(screenWidth) - length) / 2);
}

// A window that draws: InputOutput, or CopyFromParent, the class of its
// parent, which for a root window is InputOutput.
bool drawing(unsigned int windowClass) { return windowClass == InputOutput || windowClass == CopyFromParent; }

// A window that the manager handles: override-redirect is asked for only
// through the attributes, with its bit in the value mask.
bool managed(unsigned long valueMask, const XSetWindowAttributes* attributes)
{
    return (valueMask & CWOverrideRedirect) == 0 || attributes == nullptr || !attributes->override_redirect;
}

// The screen whose root window is `window`, or -1 for any other window.
int screenWithRoot(Display* display, Window window)
{
    for (int screen = 0; screen < ScreenCount(display); ++screen)
        if (RootWindow(display, screen) == window)
            return screen;
    return -1;
}

// The next definition after the program's own, in the load order: Xlib's.
void* nextInLoadOrder(const char* name) { return dlsym(RTLD_NEXT, name); }

} // namespace

void* nextFunctionOrExit(const char* name, NextFunctionResolver resolve)
{
    if (void* found = resolve(name))
        return found;
    // Inside the window library's call there is no way back: end at once,
    // without exit handlers that would run in the library's half-made state.
    std::fprintf(stderr, "%s: cannot open a window: the X library's %s was not found\n",
                 program_invocation_short_name, name);
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace platform::x11

// Xlib's XCreateWindow, as this process sees it: SFML 2.5's new windows
// start where the window placement's rule puts them, their border included;
// every other window where it was asked for.
Window XCreateWindow(Display* display, Window parent, int x, int y, unsigned int width, unsigned int height,
                     unsigned int borderWidth, int depth, unsigned int windowClass, Visual* visual,
                     unsigned long valueMask, XSetWindowAttributes* attributes)
{
    using namespace platform::x11;
    // Found once, before any window is made.
    static const auto xlibCreate =
        reinterpret_cast<CreateWindowFunction>(nextFunctionOrExit("XCreateWindow", nextInLoadOrder));

    // The cheap questions first; the monitors only for SFML's window.
    const int screen = screenWithRoot(display, parent);
    const bool sfmlWindow = screen >= 0 && drawing(windowClass) && managed(valueMask, attributes)
                            && x == sfmlFirstCoordinate(DisplayWidth(display, screen), width)
                            && y == sfmlFirstCoordinate(DisplayWidth(display, screen), height);
    if (!sfmlWindow)
        return xlibCreate(display, parent, x, y, width, height, borderWidth, depth, windowClass, visual,
                          valueMask, attributes);

    // Where the rule puts a frameless window of this size, border included.
    const sf::Vector2i place = platform::chooseWindowPosition(
        screenDesktop(display, screen), {width + 2 * borderWidth, height + 2 * borderWidth});
    return xlibCreate(display, parent, place.x, place.y, width, height, borderWidth, depth, windowClass,
                      visual, valueMask, attributes);
}
