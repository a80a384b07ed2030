// The choice of the primary monitor from a system's monitor list, and of the
// area on it that every monitor overlapping it shows, the same on every
// system.
#include "platform/monitors.h"

#include <algorithm>
#include <cstdint>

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

std::optional<DesktopRect> choosePlacementArea(std::span<const Monitor> monitors)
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

} // namespace platform
