// Colours and screenshots compared pixel by pixel.
#include "pixels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace testsupport {

std::string toString(Rgb colour)
{
    // The longest result, "(255, 255, 255)", takes 15 characters and the terminator, so it always
    // fits.
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", colour.red, colour.green, colour.blue);
    return text;
}

bool near(Rgb a, Rgb b, int tolerance)
{
    // The 8-bit channels are promoted to int before the subtraction, so 10 - 12 gives -2, not a
    // wrapped 254, and abs makes it 2.
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
           && std::abs(a.blue - b.blue) <= tolerance;
}

bool nearBlack(Rgb colour, int limit)
{
    return colour.red <= limit && colour.green <= limit && colour.blue <= limit;
}

// The caller must pass exactly width x height pixels: the count is not checked here, and at()
// finds a pixel from the width alone.
Screenshot::Screenshot(int left, int top, unsigned int width, unsigned int height, std::vector<Rgb> pixels)
    : left_(left)
    , top_(top)
    , width_(width)
    , height_(height)
    , pixels_(std::move(pixels))
{}

Rgb Screenshot::at(int x, int y) const
{
    // Screen coordinates become picture coordinates: in a shot whose left edge is 700, x 718 is
    // column 18.
    const int column = x - left_;
    const int row = y - top_;
    // The sizes are cast to int so that both sides of each comparison are signed.
    if (column < 0 || row < 0 || column >= static_cast<int>(width_) || row >= static_cast<int>(height_))
        throw std::out_of_range("pixel outside the screenshot");
    return pixels_[static_cast<std::size_t>(row) * width_ + static_cast<std::size_t>(column)];
}

bool Screenshot::allOf(Rgb colour) const
{
    // A screenshot without pixels counts as being all of any colour.
    return std::all_of(pixels_.begin(), pixels_.end(), [&](Rgb pixel) { return pixel == colour; });
}

bool samePixels(const Screenshot& a, const Screenshot& b)
{
    // Unlike operator==, this leaves out left and top. The sizes must still match, because a 2 x 3
    // and a 3 x 2 picture can hold equal pixel lists.
    return a.width() == b.width() && a.height() == b.height() && a.pixels() == b.pixels();
}

std::size_t countPixels(const Screenshot& shot, const std::function<bool(Rgb)>& test)
{
    return static_cast<std::size_t>(std::count_if(shot.pixels().begin(), shot.pixels().end(), test));
}

std::string describeDifferences(const Screenshot& shot, Rgb expected, std::size_t listed)
{
    // The count first, then the first few that differ, row by row.
    const std::size_t total = shot.pixels().size();
    const std::size_t differing = countPixels(shot, [expected](Rgb colour) { return colour != expected; });
    if (differing == 0)
        return "all " + std::to_string(total) + " pixels are " + toString(expected);
    std::string text =
        std::to_string(differing) + " of " + std::to_string(total) + " pixels are not " + toString(expected);
    std::size_t named = 0;
    // Stopping early is fine here, since the full count was taken above. With `listed` 0 no pixel
    // is named and only the count and "; ..." remain.
    for (std::size_t index = 0; index < total && named < listed; ++index) {
        const Rgb colour = shot.pixels()[index];
        if (colour == expected)
            continue;
        // Undoes the row-by-row order: at width 30, index 65 is column 5 of row 2, then shifted by
        // the shot's corner.
        const int x = shot.left() + static_cast<int>(index % shot.width());
        const int y = shot.top() + static_cast<int>(index / shot.width());
        text += std::string(named == 0 ? ": " : "; ") + toString(colour) + " at " + std::to_string(x) + ", "
                + std::to_string(y);
        ++named;
    }
    return text + (differing > named ? "; ..." : "");
}

std::string describeChanges(const Screenshot& before, const Screenshot& after, std::size_t listed)
{
    // Pictures of two sizes are not compared pixel by pixel.
    const auto size = [](const Screenshot& shot) {
        return std::to_string(shot.width()) + " x " + std::to_string(shot.height());
    };
    // Equal sizes let one index address the same place in both pictures below; their screen
    // positions may differ.
    if (before.width() != after.width() || before.height() != after.height())
        return "its size changed from " + size(before) + " to " + size(after);

    // The count first, then the first few that changed, row by row.
    const std::size_t total = after.pixels().size();
    std::size_t changed = 0;
    std::string named;
    std::size_t namedCount = 0;
    for (std::size_t index = 0; index < total; ++index) {
        const Rgb was = before.pixels()[index];
        const Rgb now = after.pixels()[index];
        if (was == now)
            continue;
        ++changed;
        // Goes on instead of leaving the loop, because this same pass also counts the changes: 12
        // changes with `listed` 3 name three and still report 12.
        if (namedCount == listed)
            continue;
        const int x = after.left() + static_cast<int>(index % after.width());
        const int y = after.top() + static_cast<int>(index / after.width());
        named += std::string(namedCount == 0 ? ": " : "; ") + toString(was) + " to " + toString(now) + " at "
                 + std::to_string(x) + ", " + std::to_string(y);
        ++namedCount;
    }
    if (changed == 0)
        return "none of its " + std::to_string(total) + " pixels changed";
    return std::to_string(changed) + " of " + std::to_string(total) + " pixels changed" + named
           + (changed > namedCount ? "; ..." : "");
}

// The size in the heading tells apart pictures with equal bytes but different shapes. Each pixel
// takes exactly three bytes, so no separators are needed.
std::string fingerprint(const Screenshot& shot)
{
    // The place and size as text, then three bytes a pixel.
    std::string text = std::to_string(shot.left()) + "," + std::to_string(shot.top()) + ","
                       + std::to_string(shot.width()) + "x" + std::to_string(shot.height()) + ":";
    text.reserve(text.size() + 3 * shot.pixels().size());
    for (const Rgb pixel : shot.pixels()) {
        // A channel of 0 puts a null byte in the text, so the result must be compared as a
        // std::string, not as a C string.
        text += static_cast<char>(pixel.red);
        text += static_cast<char>(pixel.green);
        text += static_cast<char>(pixel.blue);
    }
    return text;
}

} // namespace testsupport
