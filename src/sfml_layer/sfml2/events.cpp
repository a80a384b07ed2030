// SFML 2's window events: a type tag over a union of per-kind records,
// polled into an event that the caller provides.
#include "sfml_layer/events.h"

#include <SFML/Config.hpp>
#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace sfml_layer {

const sf::Mouse::Button extraButton1 = sf::Mouse::XButton1;
const sf::Mouse::Button extraButton2 = sf::Mouse::XButton2;
const sf::Mouse::Wheel verticalWheel = sf::Mouse::VerticalWheel;
const sf::Mouse::Wheel horizontalWheel = sf::Mouse::HorizontalWheel;

namespace {

/// One kind and SFML 2's tag for it.
struct KindTag {
    EventKind kind;
    sf::Event::EventType type;
};

/// Every kind SFML 2 has; mouseMovedRaw and other have no tag.
constexpr std::array<KindTag, 23> kindTags{{
    {EventKind::closed, sf::Event::Closed},
    {EventKind::resized, sf::Event::Resized},
    {EventKind::focusLost, sf::Event::LostFocus},
    {EventKind::focusGained, sf::Event::GainedFocus},
    {EventKind::textEntered, sf::Event::TextEntered},
    {EventKind::keyPressed, sf::Event::KeyPressed},
    {EventKind::keyReleased, sf::Event::KeyReleased},
    {EventKind::mouseWheelScrolled, sf::Event::MouseWheelScrolled},
    {EventKind::mouseButtonPressed, sf::Event::MouseButtonPressed},
    {EventKind::mouseButtonReleased, sf::Event::MouseButtonReleased},
    {EventKind::mouseMoved, sf::Event::MouseMoved},
    {EventKind::mouseEntered, sf::Event::MouseEntered},
    {EventKind::mouseLeft, sf::Event::MouseLeft},
    {EventKind::joystickButtonPressed, sf::Event::JoystickButtonPressed},
    {EventKind::joystickButtonReleased, sf::Event::JoystickButtonReleased},
    {EventKind::joystickMoved, sf::Event::JoystickMoved},
    {EventKind::joystickConnected, sf::Event::JoystickConnected},
    {EventKind::joystickDisconnected, sf::Event::JoystickDisconnected},
    {EventKind::touchBegan, sf::Event::TouchBegan},
    {EventKind::touchMoved, sf::Event::TouchMoved},
    {EventKind::touchEnded, sf::Event::TouchEnded},
    {EventKind::sensorChanged, sf::Event::SensorChanged},
    {EventKind::mouseWheelMoved, sf::Event::MouseWheelMoved},
}};

// The entry of `kind`, or null when SFML 2 has no such event.
const KindTag* entryOf(EventKind kind)
{
    const auto found = std::find_if(kindTags.begin(), kindTags.end(),
                                    [kind](const KindTag& entry) { return entry.kind == kind; });
    return found == kindTags.end() ? nullptr : &*found;
}

// The kind of SFML 2's tag `type`.
EventKind kindOf(sf::Event::EventType type)
{
    const auto found = std::find_if(kindTags.begin(), kindTags.end(),
                                    [type](const KindTag& entry) { return entry.type == type; });
    return found == kindTags.end() ? EventKind::other : found->kind;
}

} // namespace

EventFacts readEvent(const sf::Event& event)
{
    EventFacts facts;
    facts.kind = kindOf(event.type);
    switch (event.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        facts.key = {event.key.code, event.key.control, event.key.shift, event.key.alt, event.key.system};
        break;
    case sf::Event::MouseWheelScrolled:
        facts.wheel = event.mouseWheelScroll.wheel;
        facts.wheelDelta = event.mouseWheelScroll.delta;
        facts.position = {event.mouseWheelScroll.x, event.mouseWheelScroll.y};
        break;
    case sf::Event::MouseWheelMoved:
        facts.wheelDelta = static_cast<float>(event.mouseWheel.delta);
        facts.position = {event.mouseWheel.x, event.mouseWheel.y};
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        facts.button = event.mouseButton.button;
        facts.position = {event.mouseButton.x, event.mouseButton.y};
        break;
    case sf::Event::MouseMoved:
        facts.position = {event.mouseMove.x, event.mouseMove.y};
        break;
    case sf::Event::TextEntered:
        facts.text = event.text.unicode;
        break;
    default:
        // Nothing else is read.
        break;
    }
    return facts;
}

sf::Event makeEvent(const EventFacts& facts)
{
    const KindTag* entry = entryOf(facts.kind);
    if (entry == nullptr)
        throw std::invalid_argument("makeEvent: SFML 2 has no event of this kind");

    // The tag, then the record of the kind's data.
    sf::Event event{};
    event.type = entry->type;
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
        event.mouseWheelScroll = {facts.wheel, facts.wheelDelta, facts.position.x, facts.position.y};
        break;
    case EventKind::mouseWheelMoved:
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
    default:
        // The other kinds carry nothing the program reads.
        break;
    }
    return event;
}

bool eventKindExists(EventKind kind) { return entryOf(kind) != nullptr; }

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
