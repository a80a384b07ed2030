// SFML 2's window events: a type tag over a union of per-kind records,
// polled into an event that the caller provides. The reading names every
// tag of sf::Event::EventType with no default, so a tag that a later SFML 2
// adds stops the build (-Wswitch, an error for this library).
#include "sfml_layer/events.h"

#include <SFML/Window/Window.hpp>

namespace sfml_layer {

const sf::Mouse::Button extraButton1 = sf::Mouse::XButton1;
const sf::Mouse::Button extraButton2 = sf::Mouse::XButton2;
const sf::Mouse::Wheel verticalWheel = sf::Mouse::VerticalWheel;
const sf::Mouse::Wheel horizontalWheel = sf::Mouse::HorizontalWheel;

namespace {

// Facts of `kind` alone.
EventFacts factsOf(EventKind kind)
{
    EventFacts facts;
    facts.kind = kind;
    return facts;
}

// Facts of `kind` at (`x`, `y`), a mouse event's place in the window.
EventFacts factsAt(EventKind kind, int x, int y)
{
    EventFacts facts = factsOf(kind);
    facts.position = {x, y};
    return facts;
}

// Facts of a key event of `kind`: its key and flags.
EventFacts keyFacts(EventKind kind, const sf::Event::KeyEvent& key)
{
    EventFacts facts = factsOf(kind);
    facts.key = {key.code, key.control, key.shift, key.alt, key.system};
    return facts;
}

// Facts of a button event of `kind`.
EventFacts buttonFacts(EventKind kind, const sf::Event::MouseButtonEvent& record)
{
    EventFacts facts = factsAt(kind, record.x, record.y);
    facts.button = record.button;
    return facts;
}

} // namespace

EventFacts readEvent(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::Closed:
        return factsOf(EventKind::closed);
    case sf::Event::Resized:
        return factsOf(EventKind::resized);
    case sf::Event::LostFocus:
        return factsOf(EventKind::focusLost);
    case sf::Event::GainedFocus:
        return factsOf(EventKind::focusGained);
    case sf::Event::TextEntered: {
        EventFacts facts = factsOf(EventKind::textEntered);
        facts.text = event.text.unicode;
        return facts;
    }
    case sf::Event::KeyPressed:
        return keyFacts(EventKind::keyPressed, event.key);
    case sf::Event::KeyReleased:
        return keyFacts(EventKind::keyReleased, event.key);
    case sf::Event::MouseWheelMoved: {
        EventFacts facts = factsAt(EventKind::mouseWheelMoved, event.mouseWheel.x, event.mouseWheel.y);
        facts.wheelDelta = static_cast<float>(event.mouseWheel.delta);
        return facts;
    }
    case sf::Event::MouseWheelScrolled: {
        const sf::Event::MouseWheelScrollEvent& turn = event.mouseWheelScroll;
        EventFacts facts = factsAt(EventKind::mouseWheelScrolled, turn.x, turn.y);
        facts.wheel = turn.wheel;
        facts.wheelDelta = turn.delta;
        return facts;
    }
    case sf::Event::MouseButtonPressed:
        return buttonFacts(EventKind::mouseButtonPressed, event.mouseButton);
    case sf::Event::MouseButtonReleased:
        return buttonFacts(EventKind::mouseButtonReleased, event.mouseButton);
    case sf::Event::MouseMoved:
        return factsAt(EventKind::mouseMoved, event.mouseMove.x, event.mouseMove.y);
    case sf::Event::MouseEntered:
        return factsOf(EventKind::mouseEntered);
    case sf::Event::MouseLeft:
        return factsOf(EventKind::mouseLeft);
    case sf::Event::JoystickButtonPressed:
        return factsOf(EventKind::joystickButtonPressed);
    case sf::Event::JoystickButtonReleased:
        return factsOf(EventKind::joystickButtonReleased);
    case sf::Event::JoystickMoved:
        return factsOf(EventKind::joystickMoved);
    case sf::Event::JoystickConnected:
        return factsOf(EventKind::joystickConnected);
    case sf::Event::JoystickDisconnected:
        return factsOf(EventKind::joystickDisconnected);
    case sf::Event::TouchBegan:
        return factsOf(EventKind::touchBegan);
    case sf::Event::TouchMoved:
        return factsOf(EventKind::touchMoved);
    case sf::Event::TouchEnded:
        return factsOf(EventKind::touchEnded);
    case sf::Event::SensorChanged:
        return factsOf(EventKind::sensorChanged);
    case sf::Event::Count:
        // The number of tags, which no event carries.
        break;
    }
    return factsOf(EventKind::other);
}

std::optional<sf::Event> pollEvent(sf::Window& window)
{
    sf::Event event;
    if (window.pollEvent(event))
        return event;
    return std::nullopt;
}

std::optional<sf::Event> waitEvent(sf::Window& window)
{
    sf::Event event;
    if (window.waitEvent(event))
        return event;
    return std::nullopt;
}

} // namespace sfml_layer
