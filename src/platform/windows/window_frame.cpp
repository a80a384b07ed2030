// The frame around a window's drawing area on Windows: the outer rectangle
// (GetWindowRect) against the drawing area's (GetClientRect, placed on the
// screen with ClientToScreen).
#include "platform/window_frame.h"

#include <SFML/Window/Window.hpp>

#include <windows.h>

namespace platform {

FrameExtents windowFrame(const sf::Window& window)
{
    // The outer rectangle and the drawing area, both in screen coordinates.
    const HWND handle = window.getSystemHandle();
    RECT outer{};
    RECT inner{};
    POINT origin{0, 0};
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &inner) || !ClientToScreen(handle, &origin))
        return {};
    return {static_cast<int>(origin.x - outer.left), static_cast<int>(outer.right - (origin.x + inner.right)),
            static_cast<int>(origin.y - outer.top),
            static_cast<int>(outer.bottom - (origin.y + inner.bottom))};
}

} // namespace platform
