// The choice of the primary monitor from a system's monitor list, the same on
// every system.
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

} // namespace platform
