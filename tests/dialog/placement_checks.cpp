// A window's rest found by polling: the program maps each window at the
// window library's own spot first and moves it right after (a manager may
// move it once more), so a single look can see it anywhere on its way.
#include "placement_checks.h"

#include "frame_watch.h"
#include "launcher_session.h"
#include "polling.h"

#include <cmath>
#include <sstream>

namespace dialogtest {

using testsupport::PixelRect;
using testsupport::Seen;
using testsupport::waitUntil;
using namespace std::chrono_literals;

namespace {

// Two looks this far apart that agree mean the window stands still. Settling
// elsewhere takes FrameWatch::settlingFrames looks, so at least ten times
// this: time for a window manager, whose moves the program's frames do not
// bound, to have made its move.
constexpr auto stillInterval = 200ms;

// Equal rectangles and drawing areas already imply equal extents, so the four sides need no
// comparison of their own. The flag does: a manager that reports four zeros changes nothing else,
// and that look must still count as a change.
bool sameFrame(const OuterFrame& a, const OuterFrame& b)
{
    return a.rect == b.rect && a.area == b.area && a.extentsReported == b.extentsReported;
}

} // namespace

std::optional<OuterFrame> outerFrame(testsupport::XDisplay& x, testsupport::XWindowId window)
{
    const auto where = x.geometry(window);
    if (!where || !where->viewable)
        return std::nullopt;
    OuterFrame frame;
    frame.area = {where->x, where->y, static_cast<int>(where->width), static_cast<int>(where->height)};
    // The property lists its sides as left, right, top, bottom. Any other number of values counts
    // as no frame: the extents stay 0 and the outer rectangle equals the drawing area.
    const std::vector<long> sides = x.property32(window, "_NET_FRAME_EXTENTS");
    if (sides.size() == 4) {
        frame.extentsReported = true;
        frame.left = sides[0];
        frame.right = sides[1];
        frame.top = sides[2];
        frame.bottom = sides[3];
    }
    // The frame grows outward from the drawing area. With an area of 684 x 468 at 100, 100 and a
    // top extent of 30 alone, the outer rectangle is 684 x 498 at 100, 70.
    frame.rect = {frame.area.left - static_cast<int>(frame.left),
                  frame.area.top - static_cast<int>(frame.top),
                  frame.area.width + static_cast<int>(frame.left + frame.right),
                  frame.area.height + static_cast<int>(frame.top + frame.bottom)};
    return frame;
}

std::string toString(const OuterFrame& frame)
{
    std::ostringstream text;
    text << frame.rect.left << ", " << frame.rect.top << " (" << frame.rect.width << " x "
         << frame.rect.height << "; drawing area at " << frame.area.left << ", " << frame.area.top
         << "; frame ";
    if (frame.extentsReported)
        text << "left " << frame.left << " right " << frame.right << " top " << frame.top << " bottom "
             << frame.bottom;
    else
        text << "none reported";
    text << ")";
    return text.str();
}

Centre centreOf(const PixelRect& on, int width, int height)
{
    // Dividing by 2.0 keeps the half pixel: a width of 685 on a 1920-pixel monitor at 0 gives
    // 617.5. A window larger than the rectangle gets a corner left of it or above it.
    return {on.left + (on.width - width) / 2.0, on.top + (on.height - height) / 2.0};
}

Rest waitUntilCentred(launchertest::LauncherSession& session, testsupport::XWindowId window,
                      const PixelRect& on, bool framed)
{
    // The window's frames are counted from here.
    testsupport::FrameWatch frames(session.display(), window);
    Rest rest;
    std::optional<OuterFrame> previous;
    const Seen seen = waitUntil(
        [&] {
            rest.frame = outerFrame(session.x(), window);
            const bool still = rest.frame && previous && sameFrame(*rest.frame, *previous);
            previous = rest.frame;
            if (!rest.frame)
                return Seen::notYet;
            const PixelRect& outer = rest.frame->rect;
            const Centre centre = centreOf(on, outer.width, outer.height);
            const bool centred = std::abs(outer.left - centre.x) <= 1 && std::abs(outer.top - centre.y) <= 1;
            if (still && centred && (!framed || rest.frame->extentsReported))
                return Seen::met;
            // Centred but its frame not yet reported: the manager's answer is
            // still to come, and no number of frames makes it late.
            if (centred)
                return Seen::notYet;
            return frames.lookSettled(toString(*rest.frame)) ? Seen::settledOtherwise : Seen::notYet;
        },
        launchertest::screenTimeout, stillInterval);
    rest.centred = seen == Seen::met;
    rest.settled = seen == Seen::settledOtherwise;
    return rest;
}

std::string describeRest(const std::string& name, const Rest& rest, const PixelRect& on,
                         const std::string& onName)
{
    if (!rest.frame)
        return name + " is not on screen";
    const Centre centre = centreOf(on, rest.frame->rect.width, rest.frame->rect.height);
    std::ostringstream text;
    text << name << "'s outer frame rests at " << toString(*rest.frame)
         << (rest.settled ? testsupport::FrameWatch::settledNote() : ", when the wait's limit ran out")
         << "; centred on " << onName << " (" << on.width << " x " << on.height << " at " << on.left << ", "
         << on.top << ") it would be at " << centre.x << ", " << centre.y;
    return text.str();
}

} // namespace dialogtest
