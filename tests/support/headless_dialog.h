// The dialog's real opening and frame (DialogOpening, dialog_frame.h) run
// without a window: the mouse goes in as SFML events through the bridge, as
// a window's would, and each frame is drawn nowhere or on a target the
// caller gives. Tests and benchmarks use it to drive the controls frame by
// frame and to learn where each control and the "Settings" window lie in the
// dialog's drawing area, from the library's own layout; the open list is
// read with imgui_probe.h.
#pragma once

#include "dialog/dialog_frame.h"
#include "imgui_probe.h"
#include "settings/graphics_settings.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <imgui.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace testsupport {

/// The mouse for one frame: where the pointer stands, whether the left
/// button is held, and wheel notches turned (negative toward the player,
/// which scrolls down).
struct MouseStep {
    sf::Vector2i position;
    bool leftDown = false;
    float wheel = 0.0f;
};

/// A point no control or list lies under.
inline const sf::Vector2i nowhere{-100, -100};

/// One opening of the dialog without a window. The caller's APPDATA decides
/// which settings file and resolution lists are read (and created when
/// missing); the library's layout file is neither read nor written.
class HeadlessDialog {
public:
    /// Starts the opening as the dialog does.
    HeadlessDialog();

    HeadlessDialog(const HeadlessDialog&) = delete;
    HeadlessDialog& operator=(const HeadlessDialog&) = delete;

    /// The record the controls edit; loaded at the start, free to change.
    settings::GraphicsSettings& settings() { return opening.settings; }

    /// Runs one frame that reads `events`; the library sees them in the next
    /// frame, as it sees a window's. The frame is drawn on `canvas`.
    dialog::FrameReport frame(std::span<const sf::Event> events = {}, dialog::FrameCanvas canvas = {});

    /// Runs one frame that reads its events from `source` (a real window).
    dialog::FrameReport frame(dialog::FrameEvents source, dialog::FrameCanvas canvas = {});

    /// Runs one frame whose events bring the mouse to `step`: a move when the
    /// pointer moved, a press or release when the left button changed, and
    /// the wheel turn. The buttons and the wheel reach the next frame; the
    /// position reaches the library's record at once, so the rest of this
    /// frame already tests hovering against it (as with a window's events).
    /// A step that releases the button is therefore best followed by one
    /// that does not move, or the release may land beside its control.
    dialog::FrameReport step(const MouseStep& step, dialog::FrameCanvas canvas = {});

    /// Moves to `point`, then presses and releases the left button there,
    /// each in a frame of its own, and runs two more frames without moving:
    /// the click has taken effect and a list it opened is laid out. Returns
    /// what the frames reported, added up.
    dialog::FrameReport click(sf::Vector2i point);

    /// The rectangle of the control `label` in the last frame; throws
    /// std::runtime_error when the frame did not submit it.
    ControlRect control(const std::string& label) const;

    /// True when the control `label` was submitted in the last frame.
    bool hasControl(const std::string& label) const { return controls.count(label) != 0; }

    /// The "Settings" window's rectangle, title bar included, in the last
    /// frame; throws std::runtime_error before the first frame.
    ControlRect settingsWindowRect() const;

    /// The height of the "Settings" window's title bar.
    float titleBarHeight() const;

    /// The font atlas texture the frames draw with.
    const sf::Texture& texture() const { return opening.fontTexture(); }

    /// Called after every frame with its draw data; empty by default.
    std::function<void(const ImDrawData&)> afterEachFrame;

private:
    // Keeps the library from reading or writing its layout file while the
    // probe lives (set before the opening starts, given back after it ends).
    struct LayoutFileOff {
        LayoutFileOff();
        ~LayoutFileOff();
        const char* saved;
    };

    // The control observer: stores the rectangle of the control just
    // submitted (the library's last item).
    static void record(const char* label, void* self);

    LayoutFileOff layoutFileOff;
    dialog::DialogOpening opening;
    std::map<std::string, ControlRect> controls;
    std::optional<MouseStep> mouse; // what the events have told the library so far
};

} // namespace testsupport
