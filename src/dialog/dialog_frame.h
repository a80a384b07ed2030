// One opening of the settings dialog and one frame of it, written once:
// SettingsDialog::run drives them on the dialog's window; tests and
// benchmarks drive the same code with events they make and an off-screen
// target, or no target at all.
#pragma once

#include "dialog/settings_controls.h"
#include "settings/graphics_settings.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>

#include <optional>
#include <span>
#include <variant>

struct ImDrawData;

namespace sf {
class RenderTexture;
class RenderWindow;
class Window;
} // namespace sf

namespace dialog {

/// Where one frame's events come from: the dialog's window, polled until
/// none is left, or a list that the caller made.
class FrameEvents {
public:
    /// Polls `window`; on a mouse move the bridge reads the cursor from it;
    /// closing closes the window.
    explicit FrameEvents(sf::Window& window);

    /// Reads `events` in order; on a mouse move the cursor stands at the
    /// event's own x and y; closing leaves the rest of the list unread, as a
    /// closed window gives no more events.
    explicit FrameEvents(std::span<const sf::Event> events);

    /// Takes the next event; nothing when none is left or the source is
    /// closed.
    std::optional<sf::Event> next();

    /// Hands `event` to the bridge (translateEvent) with this source's cursor.
    void translate(const sf::Event& event) const;

    /// Closes the source.
    void close();

private:
    sf::Window* window = nullptr;      // null for a list
    std::span<const sf::Event> events; // the part of the list not read yet
    bool closed = false;
};

/// Where one frame's picture goes: a render window or an off-screen texture,
/// cleared before the frame's draw and presented after it; or nowhere.
class FrameCanvas {
public:
    /// Nowhere: the frame is built but not drawn.
    FrameCanvas() = default;
    /// A window, presented with its display().
    explicit FrameCanvas(sf::RenderWindow& window);
    /// An off-screen texture; its display() makes the picture readable.
    explicit FrameCanvas(sf::RenderTexture& texture);

    /// Clears the whole target to `colour`.
    void clear(const sf::Color& colour) const;
    /// Draws the library's draw data with the font texture.
    void draw(ImDrawData* drawData, const sf::Texture& fontTexture) const;
    /// Presents what was drawn.
    void present() const;

private:
    std::variant<std::monostate, sf::RenderWindow*, sf::RenderTexture*> target;
};

/// What one frame did.
struct FrameReport {
    ControlClicks clicks; ///< the buttons clicked in the frame
    bool closed = false;  ///< the frame closed its event source: a close request, Accept or Cancel
};

/// One opening of the dialog, from the start of a run to the library's
/// shutdown at its end: the record being edited, the font texture and the
/// frame clock. Only one exists at a time (the library's context is one).
class DialogOpening {
public:
    /// The start of an opening, in this order: the frame clock starts; the
    /// program's library context is made if it is not there yet and gets the
    /// dialog's display size; the record is loaded from settings.txt; the
    /// resolution lists are loaded; the font texture is built; the dialog's
    /// colours and square window corners are set. The caller's APPDATA
    /// decides which files are read, and created when missing.
    DialogOpening();

    /// The end of an opening: the library's cycle ends (releaseImGui), which
    /// writes its layout file if a frame ran.
    ~DialogOpening();

    DialogOpening(const DialogOpening&) = delete;
    DialogOpening& operator=(const DialogOpening&) = delete;

    /// One frame, in this order: the frame time; the input hand-over around
    /// ImGui::NewFrame; the canvas cleared; the events read until none is
    /// left, a close request closing the source and every other event going
    /// to the bridge, where the next frame sees it; the "Settings" window
    /// with the controls bound to `settings`, each reported to `observer`
    /// (if any) while it is the library's last item; Accept or Cancel
    /// closing the source; ImGui::Render; the draw data drawn on the canvas;
    /// the canvas presented.
    FrameReport frame(FrameEvents events, FrameCanvas canvas, ControlObserver observer = nullptr,
                      void* observerContext = nullptr);

    /// The font atlas texture the frames draw with.
    const sf::Texture& fontTexture() const { return texture; }

    settings::GraphicsSettings settings; ///< the record the controls edit: as loaded at the start

private:
    sf::Clock frameClock; // time since the last frame, or since the start
    sf::Texture texture;  // the font atlas
};

} // namespace dialog
