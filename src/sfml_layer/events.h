// SFML's window events in one form for both SFML generations: what kind an
// event is and the data the program reads of it (its key, button, wheel,
// position). SFML 2 keeps an event as a type tag over a union, SFML 3 as a
// variant of one struct per kind, read through std::optional; each
// generation's reading is in sfml2/ or sfml3/, and CMake builds one of the
// two. Each reading names every kind its SFML has, so that a kind a later
// release adds stops the build there instead of reading as another one.
// (Events made by hand, for tests, are the tests' own: tests/support.)
#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <optional>

namespace sf {
class Window;
}

namespace sfml_layer {

/// The kinds of window event. All but the last three exist in both
/// generations under one name or another.
enum class EventKind {
    closed,
    resized,
    focusLost,
    focusGained,
    textEntered,
    keyPressed,
    keyReleased,
    mouseWheelScrolled,
    mouseButtonPressed,
    mouseButtonReleased,
    mouseMoved,
    mouseEntered,
    mouseLeft,
    joystickButtonPressed,
    joystickButtonReleased,
    joystickMoved,
    joystickConnected,
    joystickDisconnected,
    touchBegan,
    touchMoved,
    touchEnded,
    sensorChanged,
    mouseWheelMoved, ///< SFML 2 only: the older wheel event, whole notches of the vertical wheel
    mouseMovedRaw,   ///< SFML 3 only: the mouse's own movement, not the cursor's
    other,           ///< no kind: the facts' default, and SFML 2's Count tag, which no event has
};

/// A key event's key and the modifier flags it carries.
struct KeyFacts {
    sf::Keyboard::Key code = sf::Keyboard::Key::Unknown;
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool system = false;

    bool operator==(const KeyFacts&) const = default;
};

/// What the program reads of an event. Only the fields of its kind mean
/// anything; the others keep their defaults.
struct EventFacts {
    EventKind kind = EventKind::other;
    KeyFacts key;                                       ///< keyPressed, keyReleased
    sf::Mouse::Button button = sf::Mouse::Button::Left; ///< mouseButtonPressed, mouseButtonReleased
    sf::Mouse::Wheel wheel{}; ///< mouseWheelScrolled (the vertical wheel by default)
    float wheelDelta = 0.0f;  ///< mouseWheelScrolled, mouseWheelMoved: notches, positive away
    sf::Vector2i position;    ///< the mouse events': in the window; mouseMovedRaw: the movement
    char32_t text = 0;        ///< textEntered

    bool operator==(const EventFacts&) const = default;
};

/// The kind and data of `event`.
EventFacts readEvent(const sf::Event& event);

/// The next event of `window`'s queue, or nothing when it is empty. Never
/// waits.
std::optional<sf::Event> pollEvent(sf::Window& window);

/// The next event of `window`'s queue, waited for; nothing when the window
/// is closed, or when waiting failed.
std::optional<sf::Event> waitEvent(sf::Window& window);

/// The generation's names of what the two spell differently: the two extra
/// mouse buttons (XButton1/2, Extra1/2) and the two wheels.
extern const sf::Mouse::Button extraButton1;
extern const sf::Mouse::Button extraButton2;
extern const sf::Mouse::Wheel verticalWheel;
extern const sf::Mouse::Wheel horizontalWheel;

} // namespace sfml_layer
