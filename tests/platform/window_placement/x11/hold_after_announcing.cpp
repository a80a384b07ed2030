// Preloaded into a window manager (LD_PRELOAD): holds it for two seconds
// right after it has announced itself, that is after the XChangeProperty
// that makes its check window name itself in _NET_SUPPORTING_WM_CHECK. A
// window mapped while it is held reaches the manager in the moment that
// openbox gets wrong (a window mapped then stays unmanaged), every time
// instead of now and then.
//
// As the hold begins, before the announcement is sent, it writes "held" to
// the file that QUORVEL_HOLD_REPORT names, so a test can tell that the hold
// took place.
#include <X11/Xlib.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

using ChangePropertyFunction = int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);

constexpr auto hold = std::chrono::seconds(2);

// The announcement's last step: the check window named in its own property.
bool namesItself(Display* display, Window window, Atom property, int format, const unsigned char* data,
                 int count)
{
    if (format != 32 || count != 1)
        return false;
    if (property != XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True))
        return false;
    return static_cast<Window>(*reinterpret_cast<const long*>(data)) == window;
}

} // namespace

// Xlib's XChangeProperty, as the manager sees it: passed on, then the hold
// after the announcement, once.
extern "C" int XChangeProperty(Display* display, Window window, Atom property, Atom type, int format,
                               int mode, const unsigned char* data, int count)
{
    static const auto xlibChange =
        reinterpret_cast<ChangePropertyFunction>(dlsym(RTLD_NEXT, "XChangeProperty"));
    static bool held = false;
    const int result = xlibChange(display, window, property, type, format, mode, data, count);
    if (held || !namesItself(display, window, property, format, data, count))
        return result;

    // The report first; the announcement is sent before the hold, so a
    // client sees it meanwhile.
    held = true;
    if (const char* report = std::getenv("QUORVEL_HOLD_REPORT"))
        std::ofstream(report) << "held\n";
    XFlush(display);
    std::this_thread::sleep_for(hold);
    return result;
}
