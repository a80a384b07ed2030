// Pixels as tests see them on a screen: an 8-bit colour, a rectangle of
// pixels taken from the screen, and the comparisons the tests make on them
// (colours close to each other, two pictures alike, pixels that pass a test).
// Plain data: taking a screenshot is the X display's part (x11/x_display.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

/// An 8-bit-per-channel colour as seen on the screen.
struct Rgb {
    std::uint8_t red = 0;   ///< red channel
    std::uint8_t green = 0; ///< green channel
    std::uint8_t blue = 0;  ///< blue channel
    bool operator==(const Rgb&) const = default;
};

/// Prints a colour as "(r, g, b)", for test failure messages.
std::string toString(Rgb colour);

/// True when every channel of `a` lies within `tolerance` of `b`'s.
bool near(Rgb a, Rgb b, int tolerance = 1);

/// True when every channel is at most `limit`: text drawn in black, allowing
/// for its anti-aliased edges.
bool nearBlack(Rgb colour, int limit = 60);

/// A rectangle of screen pixels.
class Screenshot {
public:
    /// A width x height picture taken at (left, top) of the screen; `pixels`
    /// holds the rows top to bottom.
    Screenshot(int left, int top, unsigned int width, unsigned int height, std::vector<Rgb> pixels);

    int left() const { return left_; }              ///< screen x of the first column
    int top() const { return top_; }                ///< screen y of the first row
    unsigned int width() const { return width_; }   ///< columns
    unsigned int height() const { return height_; } ///< rows

    /// The pixel at screen coordinates (x, y), which must lie inside.
    Rgb at(int x, int y) const;
    /// True when every pixel of the screenshot has `colour`.
    bool allOf(Rgb colour) const;
    /// Every pixel, row by row from the top.
    const std::vector<Rgb>& pixels() const { return pixels_; }

    /// The same place, size and pixels: the screen there has not changed.
    bool operator==(const Screenshot&) const = default;

private:
    int left_;
    int top_;
    unsigned int width_;
    unsigned int height_;
    std::vector<Rgb> pixels_;
};

/// True when two screenshots have the same size and the same pixels,
/// wherever on the screen each was taken.
bool samePixels(const Screenshot& a, const Screenshot& b);

/// How many pixels of `shot` pass `test`.
std::size_t countPixels(const Screenshot& shot, const std::function<bool(Rgb)>& test);

/// The pixels of `shot` that are not `expected`, for failure messages:
/// "16 of 16 pixels are not (12, 34, 56): (255, 0, 0) at 718, 406; ...",
/// naming the first `listed` of them row by row, with their screen
/// coordinates; "all 16 pixels are (12, 34, 56)" when none differs.
std::string describeDifferences(const Screenshot& shot, Rgb expected, std::size_t listed = 3);

/// The pixels that differ between two screenshots of the same size, for
/// failure messages: "12 of 900 pixels changed: (1, 2, 3) to (4, 5, 6) at
/// 718, 406; ...", naming the first `listed` of them row by row, at the
/// screen coordinates of `after`; "none of its 900 pixels changed" when none
/// did, and the two sizes when they differ.
std::string describeChanges(const Screenshot& before, const Screenshot& after, std::size_t listed = 3);

/// A screenshot's place, size and every pixel as one string: equal exactly
/// when the screenshots are, for telling one look from another (such as
/// FrameWatch::lookSettled's) without keeping the pictures.
std::string fingerprint(const Screenshot& shot);

} // namespace testsupport
