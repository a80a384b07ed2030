// SFML window events into Dear ImGui's input record: the mouse position, the
// left, right and middle buttons, the wheel and the three modifier keys.
#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

/// Writes what `event` tells about the mouse and the modifier keys into the
/// IO record of the current ImGui context; every other event is ignored. On a
/// mouse move the cursor position is queried from `window` at the time of
/// the call, so it is relative to the window's drawing area.
void translateEvent(const sf::Event& event, const sf::Window& window);
