// SFML 3's window events: a variant of one record per kind, read by visiting
// it and polled as an optional event.
#include "sfml_layer/events.h"

#include <SFML/Window/Window.hpp>

#include <stdexcept>

namespace sfml_layer {

const sf::Mouse::Button extraButton1 = sf::Mouse::Button::Extra1;
const sf::Mouse::Button extraButton2 = sf::Mouse::Button::Extra2;
const sf::Mouse::Wheel verticalWheel = sf::Mouse::Wheel::Vertical;
const sf::Mouse::Wheel horizontalWheel = sf::Mouse::Wheel::Horizontal;

namespace {

using E = sf::Event;

/// The kind of SFML 3's record type `Record`.
template <typename Record>
constexpr EventKind kindOf = EventKind::other;
template <>
constexpr EventKind kindOf<E::Closed> = EventKind::closed;
template <>
constexpr EventKind kindOf<E::Resized> = EventKind::resized;
template <>
constexpr EventKind kindOf<E::FocusLost> = EventKind::focusLost;
template <>
constexpr EventKind kindOf<E::FocusGained> = EventKind::focusGained;
template <>
constexpr EventKind kindOf<E::TextEntered> = EventKind::textEntered;
template <>
constexpr EventKind kindOf<E::KeyPressed> = EventKind::keyPressed;
template <>
constexpr EventKind kindOf<E::KeyReleased> = EventKind::keyReleased;
template <>
constexpr EventKind kindOf<E::MouseWheelScrolled> = EventKind::mouseWheelScrolled;
template <>
constexpr EventKind kindOf<E::MouseButtonPressed> = EventKind::mouseButtonPressed;
template <>
constexpr EventKind kindOf<E::MouseButtonReleased> = EventKind::mouseButtonReleased;
template <>
constexpr EventKind kindOf<E::MouseMoved> = EventKind::mouseMoved;
template <>
constexpr EventKind kindOf<E::MouseMovedRaw> = EventKind::mouseMovedRaw;
template <>
constexpr EventKind kindOf<E::MouseEntered> = EventKind::mouseEntered;
template <>
constexpr EventKind kindOf<E::MouseLeft> = EventKind::mouseLeft;
template <>
constexpr EventKind kindOf<E::JoystickButtonPressed> = EventKind::joystickButtonPressed;
template <>
constexpr EventKind kindOf<E::JoystickButtonReleased> = EventKind::joystickButtonReleased;
template <>
constexpr EventKind kindOf<E::JoystickMoved> = EventKind::joystickMoved;
template <>
constexpr EventKind kindOf<E::JoystickConnected> = EventKind::joystickConnected;
template <>
constexpr EventKind kindOf<E::JoystickDisconnected> = EventKind::joystickDisconnected;
template <>
constexpr EventKind kindOf<E::TouchBegan> = EventKind::touchBegan;
template <>
constexpr EventKind kindOf<E::TouchMoved> = EventKind::touchMoved;
template <>
constexpr EventKind kindOf<E::TouchEnded> = EventKind::touchEnded;
template <>
constexpr EventKind kindOf<E::SensorChanged> = EventKind::sensorChanged;

// Facts of `kind` alone.
EventFacts factsOf(EventKind kind)
{
    EventFacts facts;
    facts.kind = kind;
    return facts;
}

// Facts of `kind` at `position` (a mouse event's place, or a movement).
EventFacts factsAt(EventKind kind, sf::Vector2i position)
{
    EventFacts facts = factsOf(kind);
    facts.position = position;
    return facts;
}

// Facts of a key record of `kind`: its key and flags.
template <typename KeyRecord>
EventFacts keyFacts(EventKind kind, const KeyRecord& key)
{
    EventFacts facts = factsOf(kind);
    facts.key = {key.code, key.control, key.shift, key.alt, key.system};
    return facts;
}

// Facts of a button record of `kind`.
template <typename ButtonRecord>
EventFacts buttonFacts(EventKind kind, const ButtonRecord& record)
{
    EventFacts facts = factsAt(kind, record.position);
    facts.button = record.button;
    return facts;
}

// The facts of one record: its kind, and the data the program reads of it.
struct Reader {
    EventFacts operator()(const E::KeyPressed& key) const { return keyFacts(EventKind::keyPressed, key); }
    EventFacts operator()(const E::KeyReleased& key) const { return keyFacts(EventKind::keyReleased, key); }
    EventFacts operator()(const E::MouseWheelScrolled& turn) const
    {
        EventFacts facts = factsAt(EventKind::mouseWheelScrolled, turn.position);
        facts.wheel = turn.wheel;
        facts.wheelDelta = turn.delta;
        return facts;
    }
    EventFacts operator()(const E::MouseButtonPressed& press) const
    {
        return buttonFacts(EventKind::mouseButtonPressed, press);
    }
    EventFacts operator()(const E::MouseButtonReleased& release) const
    {
        return buttonFacts(EventKind::mouseButtonReleased, release);
    }
    EventFacts operator()(const E::MouseMoved& move) const
    {
        return factsAt(EventKind::mouseMoved, move.position);
    }
    EventFacts operator()(const E::MouseMovedRaw& move) const
    {
        return factsAt(EventKind::mouseMovedRaw, move.delta);
    }
    EventFacts operator()(const E::TextEntered& text) const
    {
        EventFacts facts = factsOf(EventKind::textEntered);
        facts.text = text.unicode;
        return facts;
    }
    // Every other record: its kind alone.
    template <typename Record>
    EventFacts operator()(const Record&) const
    {
        return factsOf(kindOf<Record>);
    }
};

// A key record of `key`'s key and flags, at no particular place on the
// keyboard.
template <typename KeyRecord>
KeyRecord keyRecord(const KeyFacts& key)
{
    KeyRecord record;
    record.code = key.code;
    record.scancode = sf::Keyboard::Scan::Unknown;
    record.alt = key.alt;
    record.control = key.control;
    record.shift = key.shift;
    record.system = key.system;
    return record;
}

} // namespace

EventFacts readEvent(const sf::Event& event) { return event.visit(Reader{}); }

sf::Event makeEvent(const EventFacts& facts)
{
    switch (facts.kind) {
    case EventKind::closed:
        return E::Closed{};
    case EventKind::resized:
        return E::Resized{};
    case EventKind::focusLost:
        return E::FocusLost{};
    case EventKind::focusGained:
        return E::FocusGained{};
    case EventKind::textEntered:
        return E::TextEntered{facts.text};
    case EventKind::keyPressed:
        return keyRecord<E::KeyPressed>(facts.key);
    case EventKind::keyReleased:
        return keyRecord<E::KeyReleased>(facts.key);
    case EventKind::mouseWheelScrolled:
        return E::MouseWheelScrolled{facts.wheel, facts.wheelDelta, facts.position};
    case EventKind::mouseButtonPressed:
        return E::MouseButtonPressed{facts.button, facts.position};
    case EventKind::mouseButtonReleased:
        return E::MouseButtonReleased{facts.button, facts.position};
    case EventKind::mouseMoved:
        return E::MouseMoved{facts.position};
    case EventKind::mouseMovedRaw:
        return E::MouseMovedRaw{facts.position};
    case EventKind::mouseEntered:
        return E::MouseEntered{};
    case EventKind::mouseLeft:
        return E::MouseLeft{};
    case EventKind::joystickButtonPressed:
        return E::JoystickButtonPressed{};
    case EventKind::joystickButtonReleased:
        return E::JoystickButtonReleased{};
    case EventKind::joystickMoved:
        return E::JoystickMoved{};
    case EventKind::joystickConnected:
        return E::JoystickConnected{};
    case EventKind::joystickDisconnected:
        return E::JoystickDisconnected{};
    case EventKind::touchBegan:
        return E::TouchBegan{};
    case EventKind::touchMoved:
        return E::TouchMoved{};
    case EventKind::touchEnded:
        return E::TouchEnded{};
    case EventKind::sensorChanged:
        return E::SensorChanged{};
    case EventKind::mouseWheelMoved:
    case EventKind::other:
        break;
    }
    throw std::invalid_argument("makeEvent: SFML 3 has no event of this kind");
}

bool eventKindExists(EventKind kind)
{
    return kind != EventKind::mouseWheelMoved && kind != EventKind::other;
}

std::optional<sf::Event> pollEvent(sf::Window& window) { return window.pollEvent(); }

std::optional<sf::Event> waitEvent(sf::Window& window) { return window.waitEvent(); }

} // namespace sfml_layer
