// The dialog's real controls run without a window: the same context, style,
// colours and controls as a dialog opening, with mouse input written straight
// into the library's IO record. Tests use it to drive the controls frame by
// frame, and to learn where each control and each row of an open drop-down
// list lies in the dialog's drawing area, from the library's own layout.
#pragma once

#include "graphics_settings.h"
#include "settings_controls.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <imgui.h>

#include <map>
#include <optional>
#include <string>

/// A control's rectangle in the dialog's drawing area.
struct ControlRect {
    ImVec2 min;
    ImVec2 max;

    /// A point that hits the control: near its left end, where the frame of
    /// a list, the box of a checkbox and a button all are.
    sf::Vector2i pressPoint() const
    {
        return {static_cast<int>(min.x) + 10, static_cast<int>((min.y + max.y) / 2)};
    }
};

/// One opening of the dialog without a window; the caller's APPDATA decides
/// which resolution lists are loaded.
class HeadlessDialog {
public:
    /// Starts the opening as the dialog does.
    HeadlessDialog();

    /// Ends the opening as the dialog does.
    ~HeadlessDialog();

    HeadlessDialog(const HeadlessDialog&) = delete;
    HeadlessDialog& operator=(const HeadlessDialog&) = delete;

    /// Runs one frame with the mouse at `mouse`, the left button as given and
    /// `wheel` notches turned (negative toward the player: scrolls down).
    ControlClicks frame(GraphicsSettings& settings, sf::Vector2i mouse, bool leftDown, float wheel = 0.0f);

    /// Presses and releases the left button at `point`, then runs one more
    /// frame so the click takes effect; returns the clicks seen.
    ControlClicks click(GraphicsSettings& settings, sf::Vector2i point);

    /// The rectangle of the control `label` in the last frame.
    ControlRect control(const std::string& label) const;

    /// True when the control `label` was submitted in the last frame.
    bool hasControl(const std::string& label) const { return controls.count(label) != 0; }

    /// A point on row `row` of the open drop-down list, if one is open.
    std::optional<sf::Vector2i> openListRow(int row) const;

    /// The number of rows the open drop-down list shows without scrolling.
    int openListVisibleRows() const;

    /// The open drop-down list's rectangle, border included, if one is open.
    std::optional<ControlRect> openListRect() const;

    /// The "Settings" window's rectangle, title bar included, in the last frame.
    ControlRect settingsWindowRect() const;

    /// The height of the "Settings" window's title bar.
    float titleBarHeight() const;

    /// The font atlas texture, for callers that draw the frames.
    const sf::Texture& texture() const { return fontTexture; }

private:
    static void record(const char* label, void* self);

    sf::Texture fontTexture;
    std::map<std::string, ControlRect> controls;
};

/// Where the controls lie for `settings`, measured in a fresh opening.
std::map<std::string, ControlRect> measureControls(const GraphicsSettings& settings);
