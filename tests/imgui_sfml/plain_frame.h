// Uses of the library made of plain library calls (ImGui::Begin, Combo,
// Button...), through the bridge as any program would use it, for the
// bridge's own tests: they depend on the bridge and the library only, not on
// the settings dialog. Where things lie is read with imgui_probe.h.
#pragma once

#include "imgui_probe.h"

#include <SFML/Window/Event.hpp>

#include <functional>
#include <span>

namespace sf {
class Texture;
}

/// The drawing area the plain frames are laid out for, in pixels.
inline constexpr unsigned int plainDisplayWidth = 530;
inline constexpr unsigned int plainDisplayHeight = 420;

/// The start of one use of the library: the program's context, the display
/// size and the font texture.
void beginPlainUse(sf::Texture& fontTexture);

/// One frame: a frame time, the input hand-over around ImGui::NewFrame,
/// `events` read with the window-less translateEvent right after NewFrame
/// (the library sees them in the next frame, as a program's window events),
/// `widgets`, ImGui::Render. The library's draw data is valid after.
void runPlainFrame(const std::function<void()>& widgets = {}, std::span<const sf::Event> events = {});

/// True while events that were read have not all reached a frame yet: never
/// on 1.86, where the next frame takes them all; from 1.90 on while the
/// library's input queue holds some (it hands a frame one change of each
/// button or key, and keeps the rest for the frames after).
bool inputPending();

/// A window "Lists" pinned at (0, 0) that sizes itself to its content, with
/// a drop-down list "List" of `itemCount` items ("Row 0", "Row 1"... at most
/// 32) that shows at most 7 rows when open, bound to `chosen`. Returns the
/// list control's rectangle.
testsupport::ControlRect listWindow(int& chosen, int itemCount = 11);
