// SFML window events made by hand, as a window would deliver them: for the
// bridge's tests and for driving the dialog without a window. They are
// described in the program's own SFML layer's terms (sfml_layer/events.h)
// and made in the form of the SFML generation the program is built with
// (sfml2/ or sfml3/ beside this file, which CMake chooses as it does the
// layer's).
#pragma once

#include "sfml_layer/events.h"

namespace testsupport {

using sfml_layer::EventFacts;
using sfml_layer::EventKind;

/// An event as a window would deliver it, of `facts.kind` with that kind's
/// fields from `facts`; a key event stands for no particular place on the
/// keyboard (scancode unknown, where the generation has scancodes). Throws
/// std::invalid_argument for a kind this generation does not have (see
/// eventKindExists) or for `other`.
sf::Event makeEvent(const EventFacts& facts);

/// True when this generation has events of `kind`.
bool eventKindExists(EventKind kind);

/// An event of `kind` whose position (a mouse event's place in the window,
/// or a raw movement) is (`x`, `y`).
inline sf::Event eventAt(EventKind kind, int x, int y)
{
    EventFacts facts;
    facts.kind = kind;
    facts.position = {x, y};
    return makeEvent(facts);
}

/// A key event (keyPressed or keyReleased) with the given modifier flags, at
/// no particular place on the keyboard.
inline sf::Event keyEvent(EventKind kind, sf::Keyboard::Key code, bool control, bool shift, bool alt,
                          bool system = false)
{
    EventFacts facts;
    facts.kind = kind;
    facts.key = {code, control, shift, alt, system};
    return makeEvent(facts);
}

/// A turn of `wheel` by `delta` notches (positive away from the player).
inline sf::Event wheelEvent(float delta, sf::Mouse::Wheel wheel = sfml_layer::verticalWheel)
{
    EventFacts facts;
    facts.kind = EventKind::mouseWheelScrolled;
    facts.wheel = wheel;
    facts.wheelDelta = delta;
    facts.position = {3, 4};
    return makeEvent(facts);
}

/// A move of the cursor to (`x`, `y`) in the drawing area.
inline sf::Event moveEvent(int x, int y) { return eventAt(EventKind::mouseMoved, x, y); }

/// A press or release (mouseButtonPressed, mouseButtonReleased) of `button`.
inline sf::Event buttonEvent(EventKind kind, sf::Mouse::Button button = sf::Mouse::Button::Left)
{
    EventFacts facts;
    facts.kind = kind;
    facts.button = button;
    facts.position = {3, 4};
    return makeEvent(facts);
}

/// A typed character.
inline sf::Event textEvent(char32_t character)
{
    EventFacts facts;
    facts.kind = EventKind::textEntered;
    facts.text = character;
    return makeEvent(facts);
}

/// An event that carries nothing but its kind.
inline sf::Event plainEvent(EventKind kind)
{
    EventFacts facts;
    facts.kind = kind;
    return makeEvent(facts);
}

/// Shorter names for the two button event kinds.
inline constexpr EventKind pressed = EventKind::mouseButtonPressed;
inline constexpr EventKind released = EventKind::mouseButtonReleased;

} // namespace testsupport
