// The frame around a window's drawing area on X11: the window's
// _NET_FRAME_EXTENTS, which the window manager sets when it frames the
// window. The look runs on a connection of its own, so the window library's
// connection and its event queue are left alone.
#include "platform/window_placement.h"

#include "sfml_layer/graphics.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include <poll.h>

namespace platform {

namespace {

// The atoms the look needs, fetched in one round trip.
enum AtomIndex : std::size_t { supportingCheck, supported, frameExtents, requestFrameExtents, atomCount };
constexpr std::array<const char*, atomCount> atomNames{"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                       "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS"};

// The largest frame side taken for real: X coordinates are 16-bit.
constexpr long largestFrameSide = 32767;

// Closes a connection of our own.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Frees memory that Xlib handed out.
struct XFreeDeleter {
    void operator()(unsigned char* data) const { XFree(data); }
};

// While it lives, X errors (a window of a manager that has just gone) are
// absorbed: the request fails instead of ending the program. The program is
// single-threaded, so the handler, which is process-wide, serves only the
// requests made here; they are all answered before it is put back.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display) : display_(display), previous_(XSetErrorHandler(ignore)) {}
    ~XErrorTrap()
    {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

private:
    static int ignore(Display*, XErrorEvent*) { return 0; }

    Display* display_;
    int (*previous_)(Display*, XErrorEvent*);
};

// The 32-bit items of a property of type `type`; empty when it is missing,
// of another type or the window is gone.
std::vector<long> property32(Display* display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count,
                           &remaining, &data)
        != Success)
        return {};
    const std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
    if (data == nullptr || actualType != type || format != 32)
        return {};
    // Xlib hands 32-bit items over as longs.
    const long* items = reinterpret_cast<const long*>(data);
    return std::vector<long>(items, items + count);
}

// One look at the display's window manager and at a window's frame.
class FrameLook {
public:
    FrameLook(Display* display, Window window) : display_(display), window_(window)
    {
        XInternAtoms(display_, const_cast<char**>(atomNames.data()), atomCount, False, atoms_.data());
    }

    // A live manager: the root names a check window, which names itself.
    bool managerRuns() const
    {
        const Window root = DefaultRootWindow(display_);
        const std::vector<long> check = property32(display_, root, atoms_[supportingCheck], XA_WINDOW);
        if (check.size() != 1)
            return false;
        const std::vector<long> self =
            property32(display_, static_cast<Window>(check[0]), atoms_[supportingCheck], XA_WINDOW);
        return self.size() == 1 && self[0] == check[0];
    }

    // The manager lists the hint among those it supports.
    bool managerSupports(AtomIndex hint) const
    {
        const std::vector<long> hints =
            property32(display_, DefaultRootWindow(display_), atoms_[supported], XA_ATOM);
        for (const long item : hints)
            if (static_cast<Atom>(item) == atoms_[hint])
                return true;
        return false;
    }

    // The frame the manager has reported for the window, if it has.
    std::optional<FrameExtents> reported() const
    {
        const std::vector<long> sides = property32(display_, window_, atoms_[frameExtents], XA_CARDINAL);
        if (sides.size() != 4)
            return std::nullopt;
        for (const long side : sides)
            if (side < 0 || side > largestFrameSide)
                return std::nullopt;
        // The property's order: left, right, top, bottom.
        return FrameExtents{static_cast<int>(sides[0]), static_cast<int>(sides[1]),
                            static_cast<int>(sides[2]), static_cast<int>(sides[3])};
    }

    // Asks the manager to report the window's frame.
    void request() const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window_;
        event.xclient.message_type = atoms_[requestFrameExtents];
        event.xclient.format = 32;
        XSendEvent(display_, DefaultRootWindow(display_), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display_);
    }

    // Waits until the window's frame property changes, at most until
    // `deadline`; true when it did.
    bool waitForChange(std::chrono::steady_clock::time_point deadline) const
    {
        for (;;) {
            // Everything already received first.
            while (XPending(display_) > 0) {
                XEvent event{};
                XNextEvent(display_, &event);
                if (event.type == PropertyNotify && event.xproperty.window == window_
                    && event.xproperty.atom == atoms_[frameExtents])
                    return true;
            }
            // Then the connection, for what is left of the time.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            if (poll(&connection, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR)
                return false;
        }
    }

    // Property changes of the window reach this connection from now on.
    void watchWindow() const { XSelectInput(display_, window_, PropertyChangeMask); }

private:
    Display* display_;
    Window window_;
    std::array<Atom, atomCount> atoms_{};
};

} // namespace

FrameExtents windowFrame(const sf::Window& window)
{
    // A connection of our own; none, no frame to learn.
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return {};
    const XErrorTrap trap(display.get());
    const FrameLook look(display.get(), sfml_layer::nativeHandle(window));

    // No manager, or one that reports no frames: no frame, no wait.
    if (!look.managerRuns() || !look.managerSupports(frameExtents))
        return {};

    // Watched before the first look, so a report right after it is not missed.
    look.watchWindow();
    if (const auto frame = look.reported())
        return *frame;

    // Not reported yet: ask, and wait a little for the report.
    if (look.managerSupports(requestFrameExtents))
        look.request();
    const auto deadline = std::chrono::steady_clock::now() + frameWaitLimit;
    while (look.waitForChange(deadline)) {
        if (const auto frame = look.reported())
            return *frame;
    }
    return look.reported().value_or(FrameExtents{});
}

} // namespace platform
