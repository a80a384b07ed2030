// Where a window of the program under test comes to rest, by its outer frame
// (its drawing area and the frame its window manager reports around it), and
// whether that rest is the centre of a rectangle of the screen: a monitor, or
// the whole screen. Shared by the tests of monitor layouts and wide screens.
#pragma once

#include "geometry.h"
#include "launcher_session.h"
#include "x_display.h"

#include <optional>
#include <string>

namespace dialogtest {

/// A window's outer frame on the screen.
struct OuterFrame {
    testsupport::PixelRect rect;  ///< the frame's outer rectangle, in screen pixels
    testsupport::PixelRect area;  ///< the drawing area inside it (the window's X geometry)
    bool extentsReported = false; ///< the manager set _NET_FRAME_EXTENTS (else there is no frame)
    long left = 0;                ///< frame extents, as reported; 0 when none
    long right = 0;               ///< frame extents, as reported; 0 when none
    long top = 0;                 ///< frame extents, as reported; 0 when none
    long bottom = 0;              ///< frame extents, as reported; 0 when none
};

/// The outer frame of `window` now; nothing when the window is gone or unmapped.
std::optional<OuterFrame> outerFrame(testsupport::XDisplay& x, testsupport::XWindowId window);

/// "2538, 306 (684 x 468; drawing area at 2538, 306; frame none reported)",
/// for messages and records.
std::string toString(const OuterFrame& frame);

/// The top-left corner that centres a rectangle of `size` on `on`, as real
/// numbers (a half pixel where the free space is odd).
struct Centre {
    double x; ///< left edge
    double y; ///< top edge
};
Centre centreOf(const testsupport::PixelRect& on, int width, int height);

/// How a window came to rest.
struct Rest {
    std::optional<OuterFrame> frame; ///< the last frame seen; nothing when the window never showed
    bool centred = false;            ///< it stood still centred within 1 px
    bool settled = false;            ///< not centred, it rested elsewhere while presenting frames
};

/// Waits (up to screenTimeout) until `window` of the session's display is
/// mapped, its outer frame stands still (two looks 200 ms apart agree) and
/// lies centred on `on` within 1 px. A window that `framed` must also have
/// its frame reported (a managed window gets it from its manager a moment
/// after it maps). Ends early when the window's frame, not centred, stays
/// the same through the looks while the window presents frames (see
/// FrameWatch::lookSettled): the window rests elsewhere.
Rest waitUntilCentred(launchertest::LauncherSession& session, testsupport::XWindowId window,
                      const testsupport::PixelRect& on, bool framed);

/// The failure text for a window `name` that did not come to rest centred
/// on `on` (called `onName`): where it rests, where it would be centred,
/// and whether it settled there or the wait's limit ran out.
std::string describeRest(const std::string& name, const Rest& rest, const testsupport::PixelRect& on,
                         const std::string& onName);

} // namespace dialogtest
