// The X side of window tests, written against Xlib directly.
#include "x_display.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testsupport {

namespace {

// X errors are expected while the program under test comes and goes (a
// window destroyed between two requests); they are absorbed here and show up
// as failed requests instead.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// Owns memory that Xlib handed out.
template <class T>
struct XFreeDeleter {
    void operator()(T* pointer) const
    {
        if (pointer != nullptr)
            XFree(pointer);
    }
};

// Depth-first search below `parent` for a window named `title`.
std::optional<Window> findNamed(Display* display, Window parent, const std::string& title)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Zero here means the query failed, for instance because `parent` was destroyed since its own
    // parent's children were listed. Only this branch ends; the caller goes on with the next
    // sibling.
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) == 0)
        return std::nullopt;
    // The list belongs to the caller, so the owner frees it on every way out, including the
    // returns in the middle of the loop.
    const std::unique_ptr<Window, XFreeDeleter<Window>> owned(children);

    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        // A window without WM_NAME is no match, but its children are still searched. A window is
        // compared before its descendants, so an outer window wins over an inner one of the same
        // title.
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            const std::unique_ptr<char, XFreeDeleter<char>> ownedName(name);
            if (title == name)
                return children[i];
        }
        if (const auto found = findNamed(display, children[i], title))
            return found;
    }
    return std::nullopt;
}

} // namespace

XDisplay::XDisplay(const std::string& name)
{
    // The handler holds for the whole process, not just this connection: from here on, protocol
    // errors on other Xlib connections are absorbed too. Xlib's default handler would end the
    // program at the first one. It stays installed after this object is gone.
    XSetErrorHandler(ignoreXError);
    display_ = XOpenDisplay(name.c_str());
    if (display_ == nullptr)
        throw std::runtime_error("cannot open X display " + name);
}

XDisplay::~XDisplay() { XCloseDisplay(display_); }

XWindowId XDisplay::root() const { return DefaultRootWindow(display_); }

unsigned int XDisplay::screenWidth() const
{
    return static_cast<unsigned int>(DisplayWidth(display_, DefaultScreen(display_)));
}

unsigned int XDisplay::screenHeight() const
{
    return static_cast<unsigned int>(DisplayHeight(display_, DefaultScreen(display_)));
}

std::optional<XWindowId> XDisplay::findWindow(const std::string& title)
{
    // The search starts with the root's children; the root's own name is not compared.
    return findNamed(display_, DefaultRootWindow(display_), title);
}

std::optional<WindowGeometry> XDisplay::geometry(XWindowId window)
{
    // Size and map state from the attributes, place from the root's view.
    XWindowAttributes attributes{};
    // Each of the two requests can find the window gone, so both results are checked.
    if (XGetWindowAttributes(display_, window, &attributes) == 0)
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    // The window's own corner (0, 0) is translated to the root. The x and y among the attributes
    // would not do: they are relative to the parent, which is the manager's frame once the window
    // has been reparented.
    if (XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child) == 0)
        return std::nullopt;
    return WindowGeometry{x, y, static_cast<unsigned int>(attributes.width),
                          static_cast<unsigned int>(attributes.height), attributes.map_state == IsViewable};
}

std::string XDisplay::describe(const std::optional<WindowGeometry>& where) const
{
    if (!where)
        return "window gone";
    return std::to_string(where->width) + " x " + std::to_string(where->height) + " window at "
           + std::to_string(where->x) + ", " + std::to_string(where->y) + ", "
           + (where->viewable ? "mapped" : "unmapped") + ", on a " + std::to_string(screenWidth()) + " x "
           + std::to_string(screenHeight()) + " screen";
}

std::pair<int, int> XDisplay::pointerPosition()
{
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    // Xlib wants a place for every result; just the root coordinates are used.
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &windowX, &windowY,
                  &buttons);
    return {rootX, rootY};
}

std::optional<std::string> XDisplay::title(XWindowId window)
{
    char* name = nullptr;
    if (XFetchName(display_, window, &name) == 0 || name == nullptr)
        return std::nullopt;
    const std::unique_ptr<char, XFreeDeleter<char>> owned(name);
    return std::string(name);
}

std::vector<long> XDisplay::property32(XWindowId window, const std::string& name)
{
    // True means the atom is looked up but not created. A name nobody has interned cannot be a
    // property of any window, so the answer is empty without a further request.
    const Atom atom = XInternAtom(display_, name.c_str(), True);
    if (atom == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most the first 1024 items are read. A missing property
    // still gives Success, with format 0 and no items, and is sorted out by the format check
    // below.
    if (XGetWindowProperty(display_, window, atom, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data)
        != Success)
        return {};
    const std::unique_ptr<unsigned char, XFreeDeleter<unsigned char>> owned(data);
    // Xlib hands 32-bit items over as longs.
    if (format != 32 || data == nullptr)
        return {};
    const long* items = reinterpret_cast<const long*>(data);
    return std::vector<long>(items, items + count);
}

bool XDisplay::onScreen(int left, int top, unsigned int width, unsigned int height) const
{
    // In 64 bits, so that no far-off rectangle wraps around onto the screen.
    const long long right = static_cast<long long>(left) + width;
    const long long bottom = static_cast<long long>(top) + height;
    // `right` and `bottom` lie one past the last pixel, so equality is allowed: on a 1920 wide
    // screen, left 1900 with width 20 gives 1920 and fits, width 21 does not. An empty rectangle
    // counts as off the screen.
    return left >= 0 && top >= 0 && width > 0 && height > 0 && right <= screenWidth()
           && bottom <= screenHeight();
}

std::string XDisplay::describePlace(int left, int top, unsigned int width, unsigned int height) const
{
    std::string text = "at " + std::to_string(left) + ", " + std::to_string(top);
    if (!onScreen(left, top, width, height))
        text +=
            ", off the " + std::to_string(screenWidth()) + " x " + std::to_string(screenHeight()) + " screen";
    return text;
}

std::optional<Screenshot> XDisplay::capture(int left, int top, unsigned int width, unsigned int height)
{
    // XGetImage refuses a rectangle that reaches beyond the screen.
    if (!onScreen(left, top, width, height))
        return std::nullopt;
    // Read from the root, the pixels are those shown at that place, whichever window they belong
    // to.
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), left, top, width, height, AllPlanes, ZPixmap);
    if (image == nullptr)
        throw std::runtime_error("XGetImage failed");

    // Channels by the visual's masks, so any 24-bit layout reads right.
    std::vector<Rgb> pixels;
    // Widened before multiplying, so the product is not computed in 32 bits.
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (unsigned int row = 0; row < height; ++row) {
        for (unsigned int column = 0; column < width; ++column) {
            const unsigned long value = XGetPixel(image, static_cast<int>(column), static_cast<int>(row));
            // Masks out one channel and shifts it down by the mask's trailing zeros: value
            // 0x336699 with mask 0xff0000 gives 0x330000, then after 16 shifts 0x33. The test for
            // a zero mask keeps the loop from running forever.
            const auto channel = [value](unsigned long mask) {
                unsigned long shifted = value & mask;
                for (unsigned long m = mask; m != 0 && (m & 1) == 0; m >>= 1)
                    shifted >>= 1;
                return static_cast<std::uint8_t>(shifted);
            };
            pixels.push_back(
                {channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)});
        }
    }
    // Frees the pixel data along with the image, so it has to follow the last XGetPixel.
    XDestroyImage(image);
    return Screenshot(left, top, width, height, std::move(pixels));
}

std::optional<Rgb> XDisplay::pixel(int x, int y)
{
    const auto shot = capture(x, y, 1, 1);
    if (!shot)
        return std::nullopt;
    // The screenshot carries its place on the screen, so it is asked with screen coordinates, not
    // with 0, 0.
    return shot->at(x, y);
}

bool XDisplay::sendCloseRequest(XWindowId window)
{
    // What a window manager sends when the user clicks a close box.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    const Status sent = XSendEvent(display_, window, False, NoEventMask, &event);
    // Waits until the server has handled the request, so an error about a vanished window reaches
    // the handler here. `sent` does not reflect that error: it tells only that Xlib could encode
    // the event.
    XSync(display_, False);
    return sent != 0;
}

bool XDisplay::sendManagerCloseRequest(XWindowId window)
{
    // The manager's own protocol: the window, a time, and the source of the
    // request (2: a pager or taskbar, which the manager always obeys).
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    // The time comes first here, whereas WM_PROTOCOLS above has the protocol's atom first and the
    // time second.
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;
    // The event goes to the root, and its `window` field names the one to close. The manager
    // receives it because it selects substructure redirection on the root, which this mask
    // matches.
    const Status sent = XSendEvent(display_, DefaultRootWindow(display_), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
    return sent != 0;
}

} // namespace testsupport
