// The rule's answer for what Windows reports, and where a window rests.
#include "wine_placement_checks.h"

#include "frame_watch.h"
#include "polling.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace winetest {

using namespace testsupport;

namespace {

// Between two reads of a window's rectangles (each a Wine program's run).
constexpr auto placedInterval = 200ms;

// Left and top stay signed, because a monitor left of or above the primary has negative
// coordinates; width and height become unsigned, so they must not be negative.
platform::DesktopRect desktopRect(const PixelRect& r)
{
    return {r.left, r.top, static_cast<unsigned int>(r.width), static_cast<unsigned int>(r.height)};
}

} // namespace

// Keeps each monitor's whole area and primary mark, in the order reported, and drops the work area
// and DPI. The position expected in waitUntilPlaced therefore can't depend on a taskbar's strip.
platform::Desktop programDesktop(const WindowsDesktop& desktop)
{
    platform::Desktop told;
    for (const WindowsMonitor& monitor : desktop.monitors)
        told.monitors.push_back({desktopRect(monitor.area), monitor.primary});
    return told;
}

// Each side's thickness is the gap between the outer and the client edge: with left 100 and
// clientLeft 104, the left frame is 4. A frameless window gives zero on all sides.
platform::FrameExtents frameOf(const WindowRect& r)
{
    platform::FrameExtents frame;
    frame.left = static_cast<int>(r.clientLeft - r.left);
    frame.right = static_cast<int>(r.right - r.clientRight);
    frame.top = static_cast<int>(r.clientTop - r.top);
    frame.bottom = static_cast<int>(r.bottom - r.clientBottom);
    return frame;
}

// Gives a monitor only when exactly one is marked; with none or several the result is empty, so
// check it before dereferencing.
std::optional<WindowsMonitor> markedPrimary(const WindowsDesktop& desktop)
{
    const auto marked = [](const WindowsMonitor& m) { return m.primary; };
    if (std::count_if(desktop.monitors.begin(), desktop.monitors.end(), marked) != 1)
        return std::nullopt;
    // The count above guarantees a match, so the search can't return end().
    return *std::find_if(desktop.monitors.begin(), desktop.monitors.end(), marked);
}

std::string toString(const PixelRect& r)
{
    return std::to_string(r.width) + " x " + std::to_string(r.height) + " at " + std::to_string(r.left) + ", "
           + std::to_string(r.top);
}

namespace {

std::string describeMonitor(const WindowsMonitor& monitor)
{
    return toString(monitor.area) + " (work area " + toString(monitor.workArea) + ")"
           + (monitor.primary ? ", primary" : "");
}

} // namespace

void PrintTo(const WindowsMonitor& monitor, std::ostream* out) { *out << describeMonitor(monitor); }

std::string toString(const WindowsDesktop& desktop)
{
    std::string text;
    for (const WindowsMonitor& monitor : desktop.monitors)
        text += (text.empty() ? "" : "; ") + describeMonitor(monitor);
    return (text.empty() ? "no monitors" : text) + "; " + std::to_string(desktop.dpi) + " DPI";
}

// Right and bottom are exclusive edges, so left 10 and right 110 make a width of 100.
PixelRect outerRect(const WindowRect& r)
{
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
            static_cast<int>(r.bottom - r.top)};
}

std::string toString(const WindowRect& r)
{
    const PixelRect client{static_cast<int>(r.clientLeft), static_cast<int>(r.clientTop),
                           static_cast<int>(r.clientRight - r.clientLeft),
                           static_cast<int>(r.clientBottom - r.clientTop)};
    return toString(outerRect(r)) + " (drawing area " + toString(client) + ") on "
           + std::to_string(r.screenWidth) + " x " + std::to_string(r.screenHeight);
}

// Reads the window's rectangle again and again until it has the wanted drawing size and its outer
// corner is where the rule puts it, until it has settled elsewhere, or until the time runs out. A
// failed read keeps the previous rectangle, so rect is empty only if no read ever succeeded.
Placement waitUntilPlaced(WineLauncherSession& session, const WindowFacts& window,
                          const WindowsDesktop& desktop)
{
    const std::string title = window.title;
    const sf::Vector2u drawingSize{static_cast<unsigned>(window.width), static_cast<unsigned>(window.height)};
    Placement placement;
    // Built once: the rule is applied to the desktop passed in, and later monitor changes are not
    // noticed.
    const platform::Desktop told = programDesktop(desktop);
    // The window's frames, once its X window is found: a rectangle that
    // stays elsewhere while the program goes on drawing has come to rest
    // there, and the wait ends.
    std::unique_ptr<FrameWatch> frames;
    const Seen seen = waitUntil(
        [&] {
            // A window between two places has not come to rest: read again.
            if (auto now = session.windowRect(title))
                placement.rect = now;
            else
                return Seen::notYet;
            const WindowRect& r = *placement.rect;
            // Worked out anew at each read, since the rule takes the frame into account and the
            // frame comes from the rectangle just read.
            placement.expected = platform::chooseWindowPosition(told, drawingSize, frameOf(r));
            // The size is compared by the drawing area, the position by the outer corner; a window
            // at the right corner but not yet at its full size doesn't count as placed.
            if (r.clientRight - r.clientLeft == static_cast<long>(drawingSize.x)
                && r.clientBottom - r.clientTop == static_cast<long>(drawingSize.y)
                && r.left == placement.expected.x && r.top == placement.expected.y)
                return Seen::met;
            // Created at most once and kept across reads, so that one watch follows the window
            // throughout; until the X window is found, the wait can end only by placement or
            // timeout.
            if (!frames)
                if (const auto window = session.x().findWindow(title))
                    frames = std::make_unique<FrameWatch>(session.display(), *window);
            return frames && frames->lookSettled(toString(r)) ? Seen::settledOtherwise : Seen::notYet;
        },
        screenTimeout, placedInterval);
    // Settling elsewhere and running out of time both leave placed false; rect and expected then
    // hold the last successful read for the failure message.
    placement.placed = seen == Seen::met;
    return placement;
}

std::string describe(const std::string& name, const Placement& placement, const WindowsDesktop& desktop)
{
    // Without a rectangle no expected position was ever computed, so none is printed.
    if (!placement.rect)
        return name + ": no window rectangle (no such window)";
    std::ostringstream text;
    text << name << " rests at " << toString(*placement.rect) << "; the rule puts its corner at "
         << placement.expected.x << ", " << placement.expected.y
         << " on the monitors Windows reports: " << toString(desktop);
    return text.str();
}

// Touching edges count as inside: a window at left 640 and 640 wide ends at 1280 and still fits a
// monitor 1280 wide at 0.
bool within(const PixelRect& inner, const PixelRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top
           && inner.left + inner.width <= outer.left + outer.width
           && inner.top + inner.height <= outer.top + outer.height;
}

} // namespace winetest
