// SFML window events made by hand, as a window would deliver them: for the
// bridge's tests and for driving the dialog without a window.
#pragma once

#include <SFML/Config.hpp>
#include <SFML/Window/Event.hpp>

namespace testsupport {

/// A key event with the given modifier flags.
inline sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key code, bool control, bool shift,
                          bool alt, bool system = false)
{
    sf::Event event{};
    event.type = type;
    event.key.code = code;
    event.key.alt = alt;
    event.key.control = control;
    event.key.shift = shift;
    event.key.system = system;
#if SFML_VERSION_MAJOR == 2 && SFML_VERSION_MINOR >= 6
    // SFML 2.6 also reports the key's place on the keyboard; these events
    // stand for no particular place.
    event.key.scancode = sf::Keyboard::Scan::Unknown;
#endif
    return event;
}

/// A turn of `wheel` by `delta` notches (positive away from the player).
inline sf::Event wheelEvent(float delta, sf::Mouse::Wheel wheel = sf::Mouse::VerticalWheel)
{
    sf::Event event{};
    event.type = sf::Event::MouseWheelScrolled;
    event.mouseWheelScroll = sf::Event::MouseWheelScrollEvent{wheel, delta, 3, 4};
    return event;
}

/// A move of the cursor to (`x`, `y`) in the drawing area.
inline sf::Event moveEvent(int x, int y)
{
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    event.mouseMove = sf::Event::MouseMoveEvent{x, y};
    return event;
}

/// A press or release of `button`.
inline sf::Event buttonEvent(sf::Event::EventType type, sf::Mouse::Button button = sf::Mouse::Left)
{
    sf::Event event{};
    event.type = type;
    event.mouseButton = sf::Event::MouseButtonEvent{button, 3, 4};
    return event;
}

/// An event that carries nothing but its type.
inline sf::Event plainEvent(sf::Event::EventType type)
{
    sf::Event event{};
    event.type = type;
    return event;
}

/// Shorter names for the two button event types.
inline constexpr auto pressed = sf::Event::MouseButtonPressed;
inline constexpr auto released = sf::Event::MouseButtonReleased;

} // namespace testsupport
