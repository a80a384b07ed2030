// translateEvent: which SFML events reach Dear ImGui's input record and how,
// as the next frame gets them (through the hand-over before NewFrame), for
// events from a window and from no window.
#include "imgui_sfml/imgui_sfml.h"
#include "polling.h"
#include "sfml_events.h"

#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <vector>

namespace {

using namespace sfmlevents;
using namespace std::chrono_literals;
using imgui_sfml::bridgedMouseButtons;
using imgui_sfml::InputHandOver;
using imgui_sfml::inputHandOver;
using imgui_sfml::translateEvent;

// The fields of the IO record that translateEvent may write, directly or
// through the hand-over. MousePos only a mouse move writes (tested against a
// real window below).
struct InputState {
    std::array<bool, 5> mouseDown{};
    float mouseWheel = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    ImVec2 mousePos{7, 9};

    static InputState read(const ImGuiIO& io)
    {
        InputState state;
        for (std::size_t i = 0; i < state.mouseDown.size(); ++i)
            state.mouseDown[i] = io.MouseDown[i];
        state.mouseWheel = io.MouseWheel;
        state.ctrl = io.KeyCtrl;
        state.shift = io.KeyShift;
        state.alt = io.KeyAlt;
        state.mousePos = io.MousePos;
        return state;
    }

    // Buttons and the wheel as events between frames would have left them:
    // the bridged buttons held, the wheel turned.
    void write(ImGuiIO& io) const
    {
        for (std::size_t i = 0; i < mouseDown.size(); ++i)
            io.MouseDown[i] = mouseDown[i];
        InputHandOver& handOver = inputHandOver();
        handOver = InputHandOver{};
        for (int i = 0; i < bridgedMouseButtons; ++i)
            handOver.down[static_cast<std::size_t>(i)] = mouseDown[static_cast<std::size_t>(i)];
        handOver.wheel = mouseWheel;
        io.MouseWheel = 0;
        io.KeyCtrl = ctrl;
        io.KeyShift = shift;
        io.KeyAlt = alt;
        io.MousePos = mousePos;
    }
};

void expectSameState(const InputState& expected, const InputState& actual)
{
    EXPECT_EQ(expected.mouseDown, actual.mouseDown);
    EXPECT_EQ(expected.mouseWheel, actual.mouseWheel);
    EXPECT_EQ(expected.ctrl, actual.ctrl);
    EXPECT_EQ(expected.shift, actual.shift);
    EXPECT_EQ(expected.alt, actual.alt);
    EXPECT_EQ(expected.mousePos.x, actual.mousePos.x);
    EXPECT_EQ(expected.mousePos.y, actual.mousePos.y);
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

struct TranslationCase {
    const char* name;
    InputState before;
    std::vector<sf::Event> events;
    InputState after;
};

const std::vector<TranslationCase>& translationCases()
{
    using sf::Event;
    using sf::Keyboard;
    using sf::Mouse;
    static const std::vector<TranslationCase> cases{
        {"a key press copies all three modifiers",
         with({}),
         {keyEvent(Event::KeyPressed, Keyboard::A, true, true, false)},
         with({}, true, true, false)},
        {"the next key event without Control clears it",
         with({}, true, true, true),
         {keyEvent(Event::KeyPressed, Keyboard::B, false, true, false)},
         with({}, false, true, false)},
        {"a key release copies them too, whatever the key",
         with({}, true, false, false),
         {keyEvent(Event::KeyReleased, Keyboard::LControl, false, false, true)},
         with({}, false, false, true)},
        {"the system key is not a modifier",
         with({}),
         {keyEvent(Event::KeyPressed, Keyboard::LSystem, false, false, false, true)},
         with({})},
        {"typed text changes nothing",
         with({true}, true, false, false, 1),
         {[] {
             Event e = plainEvent(Event::TextEntered);
             e.text.unicode = 'a';
             return e;
         }()},
         with({true}, true, false, false, 1)},
        {"a wheel turn gives its delta", with({}), {wheelEvent(-1)}, with({}, false, false, false, -1)},
        {"wheel turns add up",
         with({}, false, false, false, 0.5f),
         {wheelEvent(1), wheelEvent(2)},
         with({}, false, false, false, 3.5f)},
        {"the horizontal wheel counts as well",
         with({}),
         {wheelEvent(0.5f, Mouse::HorizontalWheel)},
         with({}, false, false, false, 0.5f)},
        {"the older wheel event is ignored",
         with({}),
         {[] {
             Event e = plainEvent(Event::MouseWheelMoved);
             e.mouseWheel = {3, 1, 1};
             return e;
         }()},
         with({})},
        {"left, right and middle presses set slots 0 to 2",
         with({}),
         {buttonEvent(pressed, Mouse::Left), buttonEvent(pressed, Mouse::Right),
          buttonEvent(pressed, Mouse::Middle)},
         with({true, true, true})},
        {"a right press sets slot 1 only",
         with({}),
         {buttonEvent(pressed, Mouse::Right)},
         with({false, true})},
        {"a release clears its slot only",
         with({true, true, true}),
         {buttonEvent(released, Mouse::Middle)},
         with({true, true, false})},
        {"a press and its release together still give the slot down",
         with({}),
         {buttonEvent(pressed, Mouse::Right), buttonEvent(released, Mouse::Right)},
         with({false, true})},
        {"a release without a press leaves the slot up",
         with({}),
         {buttonEvent(released, Mouse::Left)},
         with({})},
        {"a press of a slot already down leaves it down",
         with({false, true}),
         {buttonEvent(pressed, Mouse::Right)},
         with({false, true})},
        {"an extra button's press is not passed on",
         with({}),
         {buttonEvent(pressed, Mouse::XButton1), buttonEvent(pressed, Mouse::XButton2)},
         with({})},
        {"nor its release",
         with({true, true, true, true, true}),
         {buttonEvent(released, Mouse::XButton1), buttonEvent(released, Mouse::XButton2)},
         with({true, true, true, true, true})},
        {"losing the focus leaves a held button down",
         with({true}),
         {plainEvent(Event::LostFocus)},
         with({true})},
        {"every other event is ignored",
         with({true, false, true}, true, false, true, 2),
         {plainEvent(Event::Closed), plainEvent(Event::Resized), plainEvent(Event::GainedFocus),
          plainEvent(Event::MouseEntered), plainEvent(Event::MouseLeft),
          plainEvent(Event::JoystickButtonPressed), plainEvent(Event::JoystickMoved),
          plainEvent(Event::TouchBegan), plainEvent(Event::SensorChanged)},
         with({true, false, true}, true, false, true, 2)},
    };
    return cases;
}

// A small real window: mouse moves are read from it. The IO record and the
// hand-over are given back as they were found, for tests that run after in
// the same process.
class InputTranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        imgui_sfml::createImGuiContext();
        saved = InputState::read(ImGui::GetIO());
        savedHandOver = inputHandOver();
    }
    void TearDown() override
    {
        saved.write(ImGui::GetIO());
        inputHandOver() = savedHandOver;
    }

    InputState saved;
    InputHandOver savedHandOver;

    sf::Window window{sf::VideoMode(200, 150), "input translation", sf::Style::None};
};

TEST_F(InputTranslationTest, EventsWriteTheExpectedFields)
{
    ImGuiIO& io = ImGui::GetIO();
    // Every event but a mouse move reads the same with a window or without.
    for (const bool fromWindow : {true, false}) {
        SCOPED_TRACE(fromWindow ? "from a window" : "from no window");
        for (const TranslationCase& item : translationCases()) {
            SCOPED_TRACE(item.name);
            item.before.write(io);
            for (const sf::Event& event : item.events) {
                if (fromWindow)
                    translateEvent(event, window);
                else
                    translateEvent(event);
            }
            // What the next ImGui::NewFrame reads.
            imgui_sfml::inputBeforeNewFrame();
            expectSameState(item.after, InputState::read(io));
            imgui_sfml::inputAfterNewFrame();
        }
    }
}

// Waits (bounded) until the pointer can be placed in the window, which it
// can once the window system shows the window; its events are read meanwhile.
bool waitUntilPointerPlaceable(sf::Window& window)
{
    const sf::Vector2i probe{10, 10};
    return testsupport::waitUntil(
        [&] {
            for (sf::Event event; window.pollEvent(event);) {}
            sf::Mouse::setPosition(probe, window);
            return sf::Mouse::getPosition(window) == probe;
        },
        5s);
}

TEST_F(InputTranslationTest, MouseMoveStoresTheCursorAsTheWindowSeesItNow)
{
    ASSERT_TRUE(waitUntilPointerPlaceable(window)) << "the pointer cannot be placed in the window";
    ImGuiIO& io = ImGui::GetIO();
    // Inside the window, and outside it on both sides (a held button keeps
    // the moves coming then); the event's own coordinates are not used.
    for (const sf::Vector2i cursor : {sf::Vector2i(37, 41), sf::Vector2i(-15, -30), sf::Vector2i(260, 190)}) {
        SCOPED_TRACE(testing::Message() << "cursor at " << cursor.x << ", " << cursor.y);
        sf::Mouse::setPosition(cursor, window);
        ASSERT_EQ(cursor, sf::Mouse::getPosition(window));
        sf::Event move = plainEvent(sf::Event::MouseMoved);
        move.mouseMove = sf::Event::MouseMoveEvent{1, 2};
        translateEvent(move, window);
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
        EXPECT_EQ(static_cast<float>(cursor.x), io.MousePos.x);
        EXPECT_EQ(static_cast<float>(cursor.y), io.MousePos.y);
    }
}

} // namespace
