// Where a window opens: the choice of the primary monitor, of the part of it
// that every monitor overlapping it shows, and of the window's position, the
// same on every system; and the moves that place the program's new windows
// with the inputs the system reports.
#include "platform/window_placement.h"

#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

// True when the rectangle holds the desktop's origin.
bool holdsOrigin(const DesktopRect& area)
{
    // Widened: a far right or bottom edge cannot wrap.
    return area.x <= 0 && area.y <= 0 && std::int64_t{area.x} + area.width > 0
           && std::int64_t{area.y} + area.height > 0;
}

bool hasArea(const Monitor& monitor) { return monitor.area.width > 0 && monitor.area.height > 0; }

// The pixels two rectangles share; nothing when they share none (rectangles
// that touch at an edge share none, and so does one without area).
std::optional<DesktopRect> overlap(const DesktopRect& a, const DesktopRect& b)
{
    // Widened: a far right or bottom edge cannot wrap.
    const std::int64_t left = std::max(a.x, b.x);
    const std::int64_t top = std::max(a.y, b.y);
    const std::int64_t right = std::min(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width);
    const std::int64_t bottom = std::min(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height);
    if (right <= left || bottom <= top)
        return std::nullopt;
    // Within range: the corner is one of the two corners, the size at most
    // the smaller one's.
    return DesktopRect{static_cast<int>(left), static_cast<int>(top), static_cast<unsigned int>(right - left),
                       static_cast<unsigned int>(bottom - top)};
}

// A window's visible outer size, in 64 bits: a frame never makes it wrap.
struct OuterSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

bool holds(const DesktopRect& area, OuterSize window)
{
    return window.width <= area.width && window.height <= area.height;
}

// The coordinate that centres a length on a span that starts at `start`:
// half the free space after the start, none when the window is the larger.
std::int64_t centredCoordinate(int start, std::int64_t spanLength, std::int64_t windowLength)
{
    return std::int64_t{start} + std::max<std::int64_t>((spanLength - windowLength) / 2, 0);
}

// A coordinate kept within int's range.
int toCoordinate(std::int64_t coordinate)
{
    return static_cast<int>(std::clamp<std::int64_t>(coordinate, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

std::optional<DesktopRect> choosePrimaryMonitor(std::span<const Monitor> monitors)
{
    // Marked primary, then the origin's, then the first: each among those
    // that cover some of the desktop.
    const auto marked = std::find_if(monitors.begin(), monitors.end(),
                                     [](const Monitor& m) { return hasArea(m) && m.primary; });
    if (marked != monitors.end())
        return marked->area;
    const auto atOrigin = std::find_if(monitors.begin(), monitors.end(),
                                       [](const Monitor& m) { return hasArea(m) && holdsOrigin(m.area); });
    if (atOrigin != monitors.end())
        return atOrigin->area;
    const auto first = std::find_if(monitors.begin(), monitors.end(), hasArea);
    if (first != monitors.end())
        return first->area;
    return std::nullopt;
}

std::optional<DesktopRect> chooseSharedArea(std::span<const Monitor> monitors)
{
    const std::optional<DesktopRect> primary = choosePrimaryMonitor(monitors);
    if (!primary)
        return std::nullopt;
    // Each monitor that overlaps the primary (the primary itself too) narrows
    // the area to what it shows as well.
    DesktopRect shared = *primary;
    for (const Monitor& monitor : monitors) {
        if (!overlap(*primary, monitor.area))
            continue;
        const std::optional<DesktopRect> narrowed = overlap(shared, monitor.area);
        // No part that all of them show: the primary whole, as without them.
        if (!narrowed)
            return primary;
        shared = *narrowed;
    }
    return shared;
}

sf::Vector2i chooseWindowPosition(const Desktop& desktop, sf::Vector2u drawingSize, FrameExtents frame)
{
    // The window as the player sees it: drawing area and frame as one.
    const OuterSize outer{std::int64_t{drawingSize.x} + frame.left + frame.right,
                          std::int64_t{drawingSize.y} + frame.top + frame.bottom};

    // The shared area where it holds the window, else the primary whole.
    const DesktopRect primary = choosePrimaryMonitor(desktop.monitors).value_or(DesktopRect{});
    const DesktopRect shared = chooseSharedArea(desktop.monitors).value_or(primary);
    const DesktopRect area = holds(shared, outer) ? shared : primary;

    // The visible frame's corner, then the position's, which may lie beyond
    // it (invisible borders).
    const std::int64_t left = centredCoordinate(area.x, area.width, outer.width);
    const std::int64_t top = centredCoordinate(area.y, area.height, outer.height);
    return {toCoordinate(left - frame.invisibleLeft), toCoordinate(top - frame.invisibleTop)};
}

void placeNewWindow(sf::Window& window)
{
    window.setPosition(chooseWindowPosition(currentDesktop(), window.getSize()));
}

void placeNewFramedWindow(sf::Window& window)
{
    // The frame first (it may take the window manager a moment), then the
    // monitors, then one move.
    const FrameExtents frame = windowFrame(window);
    window.setPosition(chooseWindowPosition(currentDesktop(), window.getSize(), frame));
}

DesktopRect primaryMonitor()
{
    return choosePrimaryMonitor(currentDesktop().monitors).value_or(DesktopRect{});
}

} // namespace platform
