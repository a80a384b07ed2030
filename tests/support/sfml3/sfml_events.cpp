// SFML 3's events made by hand: the record of the kind, with its data.
#include "sfml_events.h"

#include <stdexcept>

namespace testsupport {

namespace {

using E = sf::Event;

// A key record of `key`'s key and flags, at no particular place on the
// keyboard.
template <typename KeyRecord>
KeyRecord keyRecord(const sfml_layer::KeyFacts& key)
{
    // KeyPressed and KeyReleased are separate types with the same field names, so one template
    // fills both. Assigning by name keeps each flag in its place whatever order the records
    // declare them in; swapped bools would still compile.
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

sf::Event makeEvent(const EventFacts& facts)
{
    // The record's type is itself the kind: each return converts the record to an sf::Event
    // holding it, so there is no separate tag to keep in step with the data.
    switch (facts.kind) {
    case EventKind::closed:
        return E::Closed{};
    case EventKind::resized:
        // The size stays 0 by 0, as no size is taken from the facts.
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
        // The position serves as a movement here, not a place: eventAt with this kind, 5 and -2
        // gives a delta of (5, -2).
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
    // Reached by the two kinds above and by any value the switch does not list.
    throw std::invalid_argument("makeEvent: SFML 3 has no event of this kind");
}

bool eventKindExists(EventKind kind)
{
    // This test is separate from the switch in makeEvent, so a kind that gains or loses its case
    // there has to change here as well, or a true answer could be followed by a throw.
    return kind != EventKind::mouseWheelMoved && kind != EventKind::other;
}

} // namespace testsupport
