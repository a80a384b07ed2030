// SFML 3's window events: a variant of one record per kind, read by visiting
// it and polled as an optional event. The reader has one overload per
// record and none for "any other", so a record that a later SFML 3 adds
// stops the build (the visit has no overload for it).
#include "sfml_layer/events.h"

#include <SFML/Window/Window.hpp>

namespace sfml_layer {

const sf::Mouse::Button extraButton1 = sf::Mouse::Button::Extra1;
const sf::Mouse::Button extraButton2 = sf::Mouse::Button::Extra2;
const sf::Mouse::Wheel verticalWheel = sf::Mouse::Wheel::Vertical;
const sf::Mouse::Wheel horizontalWheel = sf::Mouse::Wheel::Horizontal;

namespace {

using E = sf::Event;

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
// Every record of SFML 3.1 is named.
struct Reader {
    EventFacts operator()(const E::Closed&) const { return factsOf(EventKind::closed); }
    EventFacts operator()(const E::Resized&) const { return factsOf(EventKind::resized); }
    EventFacts operator()(const E::FocusLost&) const { return factsOf(EventKind::focusLost); }
    EventFacts operator()(const E::FocusGained&) const { return factsOf(EventKind::focusGained); }
    EventFacts operator()(const E::TextEntered& text) const
    {
        EventFacts facts = factsOf(EventKind::textEntered);
        facts.text = text.unicode;
        return facts;
    }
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
    EventFacts operator()(const E::MouseEntered&) const { return factsOf(EventKind::mouseEntered); }
    EventFacts operator()(const E::MouseLeft&) const { return factsOf(EventKind::mouseLeft); }
    EventFacts operator()(const E::JoystickButtonPressed&) const
    {
        return factsOf(EventKind::joystickButtonPressed);
    }
    EventFacts operator()(const E::JoystickButtonReleased&) const
    {
        return factsOf(EventKind::joystickButtonReleased);
    }
    EventFacts operator()(const E::JoystickMoved&) const { return factsOf(EventKind::joystickMoved); }
    EventFacts operator()(const E::JoystickConnected&) const { return factsOf(EventKind::joystickConnected); }
    EventFacts operator()(const E::JoystickDisconnected&) const
    {
        return factsOf(EventKind::joystickDisconnected);
    }
    EventFacts operator()(const E::TouchBegan&) const { return factsOf(EventKind::touchBegan); }
    EventFacts operator()(const E::TouchMoved&) const { return factsOf(EventKind::touchMoved); }
    EventFacts operator()(const E::TouchEnded&) const { return factsOf(EventKind::touchEnded); }
    EventFacts operator()(const E::SensorChanged&) const { return factsOf(EventKind::sensorChanged); }
};

} // namespace

EventFacts readEvent(const sf::Event& event) { return event.visit(Reader{}); }

std::optional<sf::Event> pollEvent(sf::Window& window) { return window.pollEvent(); }

std::optional<sf::Event> waitEvent(sf::Window& window) { return window.waitEvent(); }

} // namespace sfml_layer
