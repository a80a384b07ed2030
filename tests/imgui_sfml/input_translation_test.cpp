// translateEvent: which SFML events reach Dear ImGui's input and how, as the
// next frame of a real use of the library gets them, for events from a
// window and from no window.
#include "imgui_sfml/imgui_sfml.h"
#include "plain_frame.h"
#include "polling.h"
#include "sfml_events.h"
#include "sfml_layer/graphics.h"
#include "temporary_working_directory.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using namespace testsupport;
using namespace std::chrono_literals;
using imgui_sfml::translateEvent;
using sf::Event;
using Key = sf::Keyboard::Key;
using Button = sf::Mouse::Button;

// What a frame's NewFrame gave the library of the input that translateEvent
// may bring: the five buttons, the wheel and the four modifiers, Super
// included, which is never set.
struct InputState {
    std::array<bool, 5> mouseDown{};
    float mouseWheel = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool super = false;

    bool operator==(const InputState&) const = default;

    static InputState now()
    {
        const ImGuiIO& io = ImGui::GetIO();
        InputState state;
        for (std::size_t i = 0; i < state.mouseDown.size(); ++i)
            state.mouseDown[i] = io.MouseDown[i];
        state.mouseWheel = io.MouseWheel;
        state.ctrl = io.KeyCtrl;
        state.shift = io.KeyShift;
        state.alt = io.KeyAlt;
        state.super = io.KeySuper;
        return state;
    }
};

void PrintTo(const InputState& state, std::ostream* out)
{
    *out << "down {";
    for (const bool down : state.mouseDown)
        *out << down;
    *out << "}, wheel " << state.mouseWheel << ", ctrl " << state.ctrl << ", shift " << state.shift
         << ", alt " << state.alt << ", super " << state.super;
}

// A state with the given buttons down and the given modifiers.
InputState with(std::array<bool, 5> down, bool ctrl = false, bool shift = false, bool alt = false,
                float wheel = 0)
{
    InputState state;
    state.mouseDown = down;
    state.ctrl = ctrl;
    state.shift = shift;
    state.alt = alt;
    state.mouseWheel = wheel;
    return state;
}

// Key events: a press or release of `code` carrying the given flags.
Event press(Key code, bool control = false, bool shift = false, bool alt = false, bool system = false)
{
    return keyEvent(EventKind::keyPressed, code, control, shift, alt, system);
}
Event release(Key code, bool control = false, bool shift = false, bool alt = false)
{
    return keyEvent(EventKind::keyReleased, code, control, shift, alt);
}

// The events read between two frames, and what the next frame then has.
struct Gap {
    std::vector<Event> events;
    InputState next;
};

struct TranslationCase {
    const char* name;
    std::vector<Gap> gaps;
};

// The kinds of event that one SFML generation has and the other has not:
// each changes nothing, where it exists.
std::vector<TranslationCase> generationCases()
{
    const InputState none{};
    std::vector<TranslationCase> cases;
    if (testsupport::eventKindExists(EventKind::mouseWheelMoved)) {
        EventFacts turn;
        turn.kind = EventKind::mouseWheelMoved;
        turn.wheelDelta = 3;
        turn.position = {1, 1};
        cases.push_back(
            {"SFML 2 only: the older wheel event is ignored", {{{testsupport::makeEvent(turn)}, none}}});
    }
    if (testsupport::eventKindExists(EventKind::mouseMovedRaw))
        cases.push_back({"SFML 3 only: a raw mouse movement is ignored",
                         {{{buttonEvent(pressed), eventAt(EventKind::mouseMovedRaw, 5, -3)}, with({true})},
                          {{eventAt(EventKind::mouseMovedRaw, 7, 2)}, with({true})}}});
    return cases;
}

const std::vector<TranslationCase>& translationCases()
{
    const InputState none{};
    static const std::vector<TranslationCase> cases = [&] {
        std::vector<TranslationCase> all{
            // Modifier keys: their own events say what they did, whatever flags
            // they carry (X11 gives the state before the event).
            {"Ctrl pressed and released, each event with the flag of the state before",
             {{{press(Key::LControl)}, with({}, true)}, {{release(Key::LControl, true)}, none}}},
            {"Shift likewise, the right one",
             {{{press(Key::RShift)}, with({}, false, true)}, {{release(Key::RShift, false, true)}, none}}},
            {"Alt likewise",
             {{{press(Key::LAlt)}, with({}, false, false, true)},
              {{release(Key::LAlt, false, false, true)}, none}}},
            {"releasing one Ctrl while the other is held keeps Ctrl",
             {{{press(Key::LControl)}, with({}, true)},
              {{press(Key::RControl, true)}, with({}, true)},
              {{release(Key::LControl, true)}, with({}, true)},
              {{release(Key::RControl, true)}, none}}},
            {"Ctrl+A: the letter's flags agree, the release clears",
             {{{press(Key::LControl), press(Key::A, true)}, with({}, true)},
              {{release(Key::A, true), release(Key::LControl, true)}, none}}},
            {"Ctrl held before the window saw it: a letter's flag holds it, the right key's release ends it",
             {{{press(Key::A, true)}, with({}, true)},
              {{release(Key::A, true)}, with({}, true)},
              {{release(Key::RControl, true)}, none}}},
            {"Shift held before, the left key's release ends it while Alt stays",
             {{{press(Key::A, false, true, true)}, with({}, false, true, true)},
              {{release(Key::LShift, false, true, true)}, with({}, false, false, true)}}},
            // Other keys carry the state of all three.
            {"a letter's flags set all three",
             {{{press(Key::A, true, true, false)}, with({}, true, true, false)},
              {{press(Key::B, false, true, false)}, with({}, false, true, false)},
              {{release(Key::B, false, false, true)}, with({}, false, false, true)}}},
            {"losing the focus clears every modifier and leaves a held button down",
             {{{press(Key::LControl), press(Key::LShift, true), press(Key::LAlt, true, true),
                buttonEvent(pressed)},
               with({true}, true, true, true)},
              {{plainEvent(EventKind::focusLost)}, with({true})}}},
            {"the system key is told as no modifier",
             {{{press(Key::LSystem, false, false, false, true)}, none},
              {{press(Key::A, false, false, false, true)}, none}}},
            // The wheel.
            {"wheel turns add up, for the next frame only",
             {{{wheelEvent(0.5f), wheelEvent(1), wheelEvent(2)}, with({}, false, false, false, 3.5f)},
              {{}, none}}},
            {"the horizontal wheel counts as well",
             {{{wheelEvent(0.5f, sfml_layer::horizontalWheel)}, with({}, false, false, false, 0.5f)}}},
            // The buttons.
            {"left, right and middle presses set slots 0 to 2",
             {{{buttonEvent(pressed, Button::Left), buttonEvent(pressed, Button::Right),
                buttonEvent(pressed, Button::Middle)},
               with({true, true, true})},
              {{buttonEvent(released, Button::Middle)}, with({true, true, false})}}},
            {"a release without a press leaves the slot up", {{{buttonEvent(released, Button::Left)}, none}}},
            {"an extra button is not passed on",
             {{{buttonEvent(pressed, sfml_layer::extraButton1),
                buttonEvent(pressed, sfml_layer::extraButton2)},
               none},
              {{buttonEvent(released, sfml_layer::extraButton1),
                buttonEvent(released, sfml_layer::extraButton2)},
               none}}},
            {"typed text and every other event change nothing",
             {{{press(Key::LControl), buttonEvent(pressed)}, with({true}, true)},
              {{textEvent(U'a'), plainEvent(EventKind::closed), plainEvent(EventKind::resized),
                plainEvent(EventKind::focusGained), plainEvent(EventKind::mouseEntered),
                plainEvent(EventKind::mouseLeft), plainEvent(EventKind::joystickButtonPressed),
                plainEvent(EventKind::joystickMoved), plainEvent(EventKind::touchBegan),
                plainEvent(EventKind::sensorChanged)},
               with({true}, true)}}},
        };
        for (TranslationCase& item : generationCases())
            all.push_back(std::move(item));
        return all;
    }();
    return cases;
}

// One use of the library with a small real window, from which mouse moves
// are read; each test starts and ends with the input forgotten.
class InputTranslationTest : public ::testing::Test {
protected:
    void SetUp() override { beginPlainUse(fontTexture); }
    void TearDown() override { imgui_sfml::releaseImGui(); }

    // One frame that reads `events` (from the window or from none) after its
    // NewFrame; returns what its NewFrame gave the library.
    InputState frame(const std::vector<Event>& events, bool fromWindow)
    {
        InputState seen;
        runPlainFrame([&] { seen = InputState::now(); });
        for (const Event& event : events) {
            if (fromWindow)
                translateEvent(event, window);
            else
                translateEvent(event);
        }
        return seen;
    }

    TemporaryWorkingDirectory directory;
    sf::Texture fontTexture;
    sf::Window window{sfml_layer::videoMode({200, 150}), "input translation", sf::Style::None};
};

TEST_F(InputTranslationTest, TheFramesAfterAGapHaveWhatItsEventsTold)
{
    // Every event but a mouse move reads the same with a window or without.
    for (const bool fromWindow : {true, false}) {
        SCOPED_TRACE(fromWindow ? "from a window" : "from no window");
        for (const TranslationCase& item : translationCases()) {
            SCOPED_TRACE(item.name);
            imgui_sfml::resetInput();
            for (std::size_t index = 0; index < item.gaps.size(); ++index) {
                SCOPED_TRACE(testing::Message() << "frame after gap " << index);
                // The next frame, and on 1.90 the few after it that the
                // library's queue spreads a gap's changes over.
                frame(item.gaps[index].events, fromWindow);
                InputState seen = frame({}, fromWindow);
                for (int more = 0; more < 8 && inputPending(); ++more)
                    seen = frame({}, fromWindow);
                EXPECT_EQ(item.gaps[index].next, seen);
            }
        }
    }
}

// Waits (bounded) until the pointer can be placed in the window, which it
// can once the window system shows the window; its events are read meanwhile.
bool waitUntilPointerPlaceable(sf::Window& window)
{
    const sf::Vector2i probe{10, 10};
    return waitUntil(
        [&] {
            while (sfml_layer::pollEvent(window)) {}
            sf::Mouse::setPosition(probe, window);
            return sf::Mouse::getPosition(window) == probe;
        },
        5s);
}

TEST_F(InputTranslationTest, MouseMoveStoresTheCursorAsTheWindowSeesItNow)
{
    // Away from the screen's edges, so that the places outside the window
    // lie on the screen: SFML 3 leaves a new window where the window system
    // puts it, at the screen's origin when no window manager runs.
    window.setPosition({400, 300});
    ASSERT_TRUE(waitUntilPointerPlaceable(window)) << "the pointer cannot be placed in the window";
    ImGuiIO& io = ImGui::GetIO();
    // Inside the window, and outside it on both sides (a held button keeps
    // the moves coming then); the event's own coordinates are not used.
    for (const sf::Vector2i cursor : {sf::Vector2i(37, 41), sf::Vector2i(-15, -30), sf::Vector2i(260, 190)}) {
        SCOPED_TRACE(testing::Message() << "cursor at " << cursor.x << ", " << cursor.y);
        sf::Mouse::setPosition(cursor, window);
        ASSERT_EQ(cursor, sf::Mouse::getPosition(window));
        translateEvent(moveEvent(1, 2), window);
        runPlainFrame();
        EXPECT_EQ(static_cast<float>(cursor.x), io.MousePos.x);
        EXPECT_EQ(static_cast<float>(cursor.y), io.MousePos.y);
    }
}

TEST_F(InputTranslationTest, MouseMoveFromNoWindowStoresTheEventsOwnPosition)
{
    ImGuiIO& io = ImGui::GetIO();
    // Inside the drawing area and outside it on both sides, as they come.
    for (const sf::Vector2i cursor : {sf::Vector2i(37, 41), sf::Vector2i(-15, -30), sf::Vector2i(600, 500)}) {
        SCOPED_TRACE(testing::Message() << "cursor at " << cursor.x << ", " << cursor.y);
        translateEvent(moveEvent(cursor.x, cursor.y));
        runPlainFrame();
        EXPECT_EQ(static_cast<float>(cursor.x), io.MousePos.x);
        EXPECT_EQ(static_cast<float>(cursor.y), io.MousePos.y);
    }
}

} // namespace
