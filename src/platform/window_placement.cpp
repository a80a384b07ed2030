// Centring a window on the primary monitor (on the part of it that monitors
// mirroring it show too), by its drawing area or by its visible frame.
#include "platform/window_placement.h"

#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

// The coordinate that centres a length on a span that starts at `start`:
// half the free space after the start, none when the window is the larger.
int centredCoordinate(int start, std::int64_t spanLength, std::int64_t windowLength)
{
    // Widened and signed, so no size can wrap; kept within int's range.
    const std::int64_t free = spanLength - windowLength;
    const std::int64_t coordinate = std::int64_t{start} + std::max<std::int64_t>(free / 2, 0);
    return static_cast<int>(std::min<std::int64_t>(coordinate, std::numeric_limits<int>::max()));
}

} // namespace

sf::Vector2i centredPosition(DesktopRect monitor, sf::Vector2u windowSize)
{
    return {centredCoordinate(monitor.x, monitor.width, windowSize.x),
            centredCoordinate(monitor.y, monitor.height, windowSize.y)};
}

sf::Vector2i centredFramePosition(DesktopRect monitor, sf::Vector2u drawingSize, FrameExtents frame)
{
    // The visible outer size, in 64 bits: a frame never makes it wrap.
    const std::int64_t outerWidth = std::int64_t{drawingSize.x} + frame.left + frame.right;
    const std::int64_t outerHeight = std::int64_t{drawingSize.y} + frame.top + frame.bottom;
    // The visible frame's corner, then the position's, which may lie beyond
    // it (invisible borders).
    const std::int64_t left = centredCoordinate(monitor.x, monitor.width, outerWidth);
    const std::int64_t top = centredCoordinate(monitor.y, monitor.height, outerHeight);
    return {static_cast<int>(left - frame.invisibleLeft), static_cast<int>(top - frame.invisibleTop)};
}

void centreOnPrimaryMonitor(sf::Window& window)
{
    window.setPosition(centredPosition(placementAreaForNewWindow(window), window.getSize()));
}

void centreFramedOnPrimaryMonitor(sf::Window& window)
{
    // The frame first (it may take the window manager a moment), then the
    // monitors, then one move.
    const FrameExtents frame = windowFrame(window);
    window.setPosition(centredFramePosition(placementAreaForNewWindow(window), window.getSize(), frame));
}

} // namespace platform
