// The SFML layer's events: an event made of facts reads back as those facts,
// for every kind the SFML generation at hand has, and the kinds it has not
// are refused.
#include "sfml_layer/events.h"
#include "sfml_events.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

// How a failure shows an event's facts (found by argument lookup, so in the
// layer's namespace).
namespace sfml_layer {
void PrintTo(const EventFacts& facts, std::ostream* out)
{
    *out << "kind " << static_cast<int>(facts.kind) << ", key " << static_cast<int>(facts.key.code) << " ("
         << facts.key.control << facts.key.shift << facts.key.alt << facts.key.system << "), button "
         << static_cast<int>(facts.button) << ", wheel " << static_cast<int>(facts.wheel) << " by "
         << facts.wheelDelta << ", at " << facts.position.x << ", " << facts.position.y << ", text "
         << static_cast<unsigned long>(facts.text);
}
} // namespace sfml_layer

namespace {

using sfml_layer::EventFacts;
using sfml_layer::EventKind;
using Key = sf::Keyboard::Key;
using Button = sf::Mouse::Button;

// Facts of the given kind, with nothing else set.
EventFacts of(EventKind kind)
{
    EventFacts facts;
    facts.kind = kind;
    return facts;
}

// Key facts.
EventFacts key(EventKind kind, Key code, bool control, bool shift, bool alt, bool system)
{
    EventFacts facts = of(kind);
    facts.key = {code, control, shift, alt, system};
    return facts;
}

// Facts of a mouse event at (x, y).
EventFacts at(EventFacts facts, int x, int y)
{
    facts.position = {x, y};
    return facts;
}

// A button event's facts.
EventFacts button(EventKind kind, Button which, int x, int y)
{
    EventFacts facts = at(of(kind), x, y);
    facts.button = which;
    return facts;
}

// A wheel event's facts.
EventFacts wheel(EventKind kind, sf::Mouse::Wheel which, float delta, int x, int y)
{
    EventFacts facts = at(of(kind), x, y);
    facts.wheel = which;
    facts.wheelDelta = delta;
    return facts;
}

// One of every kind, the data the program reads set to values of their own;
// the kinds of one generation only included (eventKindExists sorts them).
std::vector<EventFacts> everyKind()
{
    EventFacts text = of(EventKind::textEntered);
    text.text = U'\u00e9';
    return {
        of(EventKind::closed),
        of(EventKind::resized),
        of(EventKind::focusLost),
        of(EventKind::focusGained),
        text,
        key(EventKind::keyPressed, Key::LControl, false, true, false, true),
        key(EventKind::keyReleased, Key::A, true, false, true, false),
        key(EventKind::keyPressed, Key::Unknown, false, false, false, false),
        wheel(EventKind::mouseWheelScrolled, sfml_layer::verticalWheel, -0.25f, 12, 34),
        wheel(EventKind::mouseWheelScrolled, sfml_layer::horizontalWheel, 2.0f, -5, 600),
        button(EventKind::mouseButtonPressed, Button::Left, 1, 2),
        button(EventKind::mouseButtonReleased, Button::Right, 3, 4),
        button(EventKind::mouseButtonPressed, Button::Middle, -7, 8),
        button(EventKind::mouseButtonPressed, sfml_layer::extraButton1, 9, 10),
        button(EventKind::mouseButtonReleased, sfml_layer::extraButton2, 11, 12),
        at(of(EventKind::mouseMoved), 530, -20),
        of(EventKind::mouseEntered),
        of(EventKind::mouseLeft),
        of(EventKind::joystickButtonPressed),
        of(EventKind::joystickButtonReleased),
        of(EventKind::joystickMoved),
        of(EventKind::joystickConnected),
        of(EventKind::joystickDisconnected),
        of(EventKind::touchBegan),
        of(EventKind::touchMoved),
        of(EventKind::touchEnded),
        of(EventKind::sensorChanged),
        wheel(EventKind::mouseWheelMoved, sfml_layer::verticalWheel, -3.0f, 40, 50),
        at(of(EventKind::mouseMovedRaw), -6, 14),
    };
}

TEST(SfmlLayerEvents, AnEventReadsBackAsTheFactsItWasMadeOf)
{
    int made = 0;
    for (const EventFacts& facts : everyKind()) {
        SCOPED_TRACE(testing::PrintToString(facts));
        if (!testsupport::eventKindExists(facts.kind)) {
            EXPECT_THROW(testsupport::makeEvent(facts), std::invalid_argument);
            continue;
        }
        EXPECT_EQ(facts, sfml_layer::readEvent(testsupport::makeEvent(facts)));
        ++made;
    }
    // Every kind but one exists in either generation.
    EXPECT_EQ(made, static_cast<int>(everyKind().size()) - 1);
}

TEST(SfmlLayerEvents, EachGenerationHasOneOfTheTwoKindsOfItsOwn)
{
    // SFML 2 has the older wheel event, SFML 3 the raw mouse movement;
    // neither has both, and no generation makes an event of no kind.
    EXPECT_NE(testsupport::eventKindExists(EventKind::mouseWheelMoved),
              testsupport::eventKindExists(EventKind::mouseMovedRaw));
    EXPECT_FALSE(testsupport::eventKindExists(EventKind::other));
    EXPECT_THROW(testsupport::makeEvent(of(EventKind::other)), std::invalid_argument);
    for (EventKind kind = EventKind::closed; kind != EventKind::mouseWheelMoved;
         kind = static_cast<EventKind>(static_cast<int>(kind) + 1))
        EXPECT_TRUE(testsupport::eventKindExists(kind)) << "kind " << static_cast<int>(kind);
}

TEST(SfmlLayerEvents, OnlyTheFieldsOfAnEventsKindAreRead)
{
    // A move carries no button or key, a key event no position.
    EventFacts move = at(of(EventKind::mouseMoved), 5, 6);
    move.button = Button::Right;
    move.key.code = Key::B;
    EXPECT_EQ(at(of(EventKind::mouseMoved), 5, 6), sfml_layer::readEvent(testsupport::makeEvent(move)));

    EventFacts press = key(EventKind::keyPressed, Key::Z, true, true, true, true);
    press.position = {70, 80};
    EXPECT_EQ(key(EventKind::keyPressed, Key::Z, true, true, true, true),
              sfml_layer::readEvent(testsupport::makeEvent(press)));
}

} // namespace
