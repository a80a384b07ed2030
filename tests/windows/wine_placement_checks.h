// Where the Windows program's windows should be, by the program's own rule
// (platform::chooseWindowPosition), for the monitors and the frame that
// Windows programs in the same Wine session are told.
#pragma once

#include "dialog_layout.h"
#include "launcher_facts.h"
#include "wine_session.h"

#include "platform/window_placement.h"

#include <optional>
#include <ostream>
#include <string>

namespace winetest {

/// The desktop as the program takes it from Windows: every monitor's whole
/// area (rcMonitor) and primary flag, in the system's order.
platform::Desktop programDesktop(const WindowsDesktop& desktop);

/// The frame around a window's drawing area, as Windows reports the two
/// rectangles (Wine has no invisible borders).
platform::FrameExtents frameOf(const WindowRect& rect);

/// The primary monitor of the list, by its flag; nothing when none or
/// several are marked.
std::optional<WindowsMonitor> markedPrimary(const WindowsDesktop& desktop);

/// "3 x 2 at 1, 4", for messages.
std::string toString(const PixelRect& rect);
/// "1920 x 1080 at -1920, 0 (work area 1920 x 1040 at -1920, 0), primary"
/// for each monitor in turn, then the DPI, for messages.
std::string toString(const WindowsDesktop& desktop);
/// A monitor as toString(WindowsDesktop) shows it, for gtest's messages.
void PrintTo(const WindowsMonitor& monitor, std::ostream* out);
/// "536 x 452 at 372, 286 (drawing area 530 x 420 at 375, 315) on 1280 x
/// 1024", for messages.
std::string toString(const WindowRect& rect);

/// A window as it rests, as Windows programs see it, against the rule.
struct Placement {
    std::optional<WindowRect> rect; ///< the last rectangle read; nothing when the window was never found
    sf::Vector2i expected;          ///< where the rule puts its corner, for that rectangle's frame
    bool placed = false;            ///< its drawing area has `drawingSize` and its corner is `expected`
};

/// Reads the rectangles of the window `window` names (by its title, every
/// 200 ms, up to screenTimeout) until its drawing area has the window's size
/// and its corner lies where the rule puts it on `desktop` for the frame
/// Windows reports around it then. A rect that never gets there is handed
/// back as read last.
Placement waitUntilPlaced(WineLauncherSession& session, const testsupport::WindowFacts& window,
                          const WindowsDesktop& desktop);

/// The failure text for a window `name` that is not where the rule puts it.
std::string describe(const std::string& name, const Placement& placement, const WindowsDesktop& desktop);

/// True when `inner` lies wholly within `outer`.
bool within(const PixelRect& inner, const PixelRect& outer);
/// A window's outer rectangle as a PixelRect.
PixelRect outerRect(const WindowRect& rect);

} // namespace winetest
