// The frame around a window's drawing area on Windows: the frame the player
// sees (DwmGetWindowAttribute's extended frame bounds) against the drawing
// area (GetClientRect, placed on the screen with ClientToScreen). Windows 10
// and 11 add invisible resize borders left, right and below the visible
// frame, which the window's own rectangle (GetWindowRect, whose corner the
// window's position sets) includes; where the desktop window manager gives
// no bounds (Wine), that rectangle is the frame.
#include "platform/window_placement.h"

#include "sfml_layer/graphics.h"

#include <dwmapi.h>
#include <windows.h>

namespace platform {

FrameExtents windowFrame(const sf::Window& window)
{
    // The window's rectangle and the drawing area, both in screen coordinates.
    const HWND handle = sfml_layer::nativeHandle(window);
    RECT outer{};
    RECT inner{};
    POINT origin{0, 0};
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &inner) || !ClientToScreen(handle, &origin))
        return {};

    // The visible frame, where the desktop window manager knows it.
    RECT visible = outer;
    RECT bounds{};
    if (DwmGetWindowAttribute(handle, DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof bounds) == S_OK
        && bounds.right > bounds.left && bounds.bottom > bounds.top)
        visible = bounds;

    FrameExtents frame;
    frame.left = static_cast<int>(origin.x - visible.left);
    frame.right = static_cast<int>(visible.right - (origin.x + inner.right));
    frame.top = static_cast<int>(origin.y - visible.top);
    frame.bottom = static_cast<int>(visible.bottom - (origin.y + inner.bottom));
    frame.invisibleLeft = static_cast<int>(visible.left - outer.left);
    frame.invisibleTop = static_cast<int>(visible.top - outer.top);
    return frame;
}

} // namespace platform
