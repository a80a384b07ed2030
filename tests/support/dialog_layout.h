// Where things lie in the "Game Settings" window, for tests and tools that
// drive the real program from outside: every control, the "Settings" window
// and its title bar, and the rows of an open drop-down list. All of it is
// measured with the dialog's own opening and frames run headless (see
// headless_dialog.h), never written down as pixels, so the suite and the
// benchmarks keep their positions in this one place.
#pragma once

#include "headless_dialog.h"
#include "settings/graphics_settings.h"

#include <SFML/System/Vector2.hpp>

#include <map>
#include <string>

namespace testsupport {

/// The controls of one dialog state, in dialog-area pixels.
struct DialogLayout {
    std::map<std::string, ControlRect> controls; ///< by label; "Resolution" only while it is shown
    ControlRect settingsWindow;                  ///< the "Settings" window, title bar included
    ControlRect titleBar;                        ///< the title bar of the "Settings" window

    /// The control `label`; throws std::out_of_range when it is not shown.
    const ControlRect& control(const std::string& label) const { return controls.at(label); }
    /// True when the control `label` is shown.
    bool has(const std::string& label) const { return controls.count(label) != 0; }
};

/// A drop-down list just opened by a click on its control.
struct OpenListLayout {
    ControlRect rect;                      ///< the open list, border included
    std::map<int, sf::Vector2i> rowPoints; ///< a point on each row shown, by item position
    int visibleRows = 0;                   ///< rows shown without scrolling
};

/// The layout of a dialog that shows `settings`. The resolution lists are
/// the default ones; the caller's APPDATA is left alone.
DialogLayout measureDialog(const settings::GraphicsSettings& settings);

/// A turn of the mouse wheel over an open list.
struct WheelTurn {
    sf::Vector2i point;  ///< where the pointer stands, in dialog-area pixels
    int notchesDown = 0; ///< notches toward the player (scrolling down); 0: no turn
};

/// The drop-down list `label` as it opens over a dialog showing `settings`
/// (the library scrolls a long list to its chosen row as it opens), then
/// after `turn`. Throws std::runtime_error when the list does not open.
OpenListLayout measureOpenList(const settings::GraphicsSettings& settings, const std::string& label,
                               const WheelTurn& turn = {});

} // namespace testsupport
