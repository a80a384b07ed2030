// SFML 2's events made by hand: the type tag of the kind, then the record of
// the kind's data in the union.
#include "sfml_events.h"

#include <SFML/Config.hpp>

#include <optional>
#include <stdexcept>

namespace testsupport {

namespace {

// SFML 2's tag for `kind`; nothing for a kind SFML 2 does not have.
std::optional<sf::Event::EventType> tagOf(EventKind kind)
{
    // With no default label, a compiler that checks enum switches can name a kind added to
    // EventKind but left out here; until it is listed, such a kind ends in nullopt and counts as
    // one SFML 2 lacks.
    switch (kind) {
    case EventKind::closed:
        return sf::Event::Closed;
    case EventKind::resized:
        return sf::Event::Resized;
    case EventKind::focusLost:
        return sf::Event::LostFocus;
    case EventKind::focusGained:
        return sf::Event::GainedFocus;
    case EventKind::textEntered:
        return sf::Event::TextEntered;
    case EventKind::keyPressed:
        return sf::Event::KeyPressed;
    case EventKind::keyReleased:
        return sf::Event::KeyReleased;
    case EventKind::mouseWheelScrolled:
        return sf::Event::MouseWheelScrolled;
    case EventKind::mouseButtonPressed:
        return sf::Event::MouseButtonPressed;
    case EventKind::mouseButtonReleased:
        return sf::Event::MouseButtonReleased;
    case EventKind::mouseMoved:
        return sf::Event::MouseMoved;
    case EventKind::mouseEntered:
        return sf::Event::MouseEntered;
    case EventKind::mouseLeft:
        return sf::Event::MouseLeft;
    case EventKind::joystickButtonPressed:
        return sf::Event::JoystickButtonPressed;
    case EventKind::joystickButtonReleased:
        return sf::Event::JoystickButtonReleased;
    case EventKind::joystickMoved:
        return sf::Event::JoystickMoved;
    case EventKind::joystickConnected:
        return sf::Event::JoystickConnected;
    case EventKind::joystickDisconnected:
        return sf::Event::JoystickDisconnected;
    case EventKind::touchBegan:
        return sf::Event::TouchBegan;
    case EventKind::touchMoved:
        return sf::Event::TouchMoved;
    case EventKind::touchEnded:
        return sf::Event::TouchEnded;
    case EventKind::sensorChanged:
        return sf::Event::SensorChanged;
    case EventKind::mouseWheelMoved:
        return sf::Event::MouseWheelMoved;
    // Both end in nullopt, so makeEvent throws for them and eventKindExists answers false.
    case EventKind::mouseMovedRaw:
    case EventKind::other:
        break;
    }
    return std::nullopt;
}

} // namespace

sf::Event makeEvent(const EventFacts& facts)
{
    // Looking the tag up first makes an unsupported kind throw before an event is built, and it is
    // the same table eventKindExists asks, so the two agree.
    const std::optional<sf::Event::EventType> tag = tagOf(facts.kind);
    if (!tag)
        throw std::invalid_argument("makeEvent: SFML 2 has no event of this kind");

    // The tag, then the record of the kind's data.
    sf::Event event{};
    // The tag tells a reader which union member is in use, so it has to match the record filled in
    // below; both follow from facts.kind.
    event.type = *tag;
    switch (facts.kind) {
    case EventKind::keyPressed:
    case EventKind::keyReleased:
        event.key.code = facts.key.code;
        event.key.alt = facts.key.alt;
        event.key.control = facts.key.control;
        event.key.shift = facts.key.shift;
        event.key.system = facts.key.system;
#if SFML_VERSION_MINOR >= 6
        // SFML 2.6 also tells the key's place on the keyboard.
        event.key.scancode = sf::Keyboard::Scan::Unknown;
#endif
        break;
    case EventKind::mouseWheelScrolled:
        // Wheel, delta, x and y go in the record's own order: wheelEvent(1.5f) yields the default
        // wheel, 1.5, 3 and 4.
        event.mouseWheelScroll = {facts.wheel, facts.wheelDelta, facts.position.x, facts.position.y};
        break;
    case EventKind::mouseWheelMoved:
        // This record counts whole notches, so the cast drops the fraction toward zero: 1.5
        // becomes 1 and -0.5 becomes 0. Without the cast the braces would reject the float as a
        // narrowing conversion.
        event.mouseWheel = {static_cast<int>(facts.wheelDelta), facts.position.x, facts.position.y};
        break;
    case EventKind::mouseButtonPressed:
    case EventKind::mouseButtonReleased:
        event.mouseButton = {facts.button, facts.position.x, facts.position.y};
        break;
    case EventKind::mouseMoved:
        event.mouseMove = {facts.position.x, facts.position.y};
        break;
    case EventKind::textEntered:
        event.text.unicode = facts.text;
        break;
    // A resized event lands here too, so its tag is set but it takes no size from the facts.
    default:
        // The other kinds carry nothing the program reads.
        break;
    }
    return event;
}

// Asks the table alone, so a test can find out about a kind without catching makeEvent's
// exception.
bool eventKindExists(EventKind kind) { return tagOf(kind).has_value(); }

} // namespace testsupport
