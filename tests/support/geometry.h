// Places and rectangles in whole pixels, as tests name them on a window or
// on the screen: a point, and a rectangle by its top-left corner and size.
#pragma once

namespace testsupport {

/// A point in pixels, in a window's drawing area or on the screen.
struct Point {
    int x = 0; ///< pixels from the left edge
    int y = 0; ///< pixels from the top edge

    bool operator==(const Point&) const = default;
};

/// A rectangle in pixels: its top-left corner and its size.
struct PixelRect {
    int left = 0;   ///< x of the first column
    int top = 0;    ///< y of the first row
    int width = 0;  ///< columns
    int height = 0; ///< rows

    bool operator==(const PixelRect&) const = default;

    /// The middle, rounded toward the top-left corner.
    constexpr Point centre() const { return {left + width / 2, top + height / 2}; }
};

} // namespace testsupport
