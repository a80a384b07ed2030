// The frame the system draws around a window's drawing area (title bar and
// borders), as the system itself reports it: on Windows the visible frame
// against the drawing area, on X11 the window manager's _NET_FRAME_EXTENTS.
#pragma once

#include <chrono>

namespace sf {
class Window;
}

namespace platform {

/// How far a window's frame, as the player sees it, reaches out from its
/// drawing area on each side, in pixels, and where the window's position lies
/// against it. All zero: no frame.
struct FrameExtents {
    int left = 0;          ///< border left of the drawing area
    int right = 0;         ///< border right of it
    int top = 0;           ///< title bar and border above it
    int bottom = 0;        ///< border below it
    int invisibleLeft = 0; ///< how far the position's corner lies left of the visible frame (Windows 10, 11)
    int invisibleTop = 0;  ///< how far it lies above it
    bool operator==(const FrameExtents&) const = default;
};

/// The longest windowFrame waits for a window manager to report a frame.
inline constexpr std::chrono::milliseconds frameWaitLimit{500};

/// The frame around the open `window`'s drawing area.
///
/// On X11 the frame is the window manager's to draw and report. Without a
/// window manager (none announced on the root window, or the announced one
/// gone), or with one that does not report frames, there is no frame and
/// nothing is waited for. A manager that has not reported this window's frame
/// yet is asked for it and waited for, at most frameWaitLimit; no report in
/// that time counts as no frame.
FrameExtents windowFrame(const sf::Window& window);

} // namespace platform
