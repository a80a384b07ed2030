// SFML window events into Dear ImGui's input: what an event tells, read
// through the SFML layer, passed on for the next frame in the way of the
// Dear ImGui release at hand (imgui_generation.h).
#include "imgui_sfml/input_translation.h"

#include "imgui_sfml/imgui_generation.h"
#include "imgui_sfml/input_hand_over.h"
#include "sfml_layer/events.h"

#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

#include <utility>

namespace imgui_sfml {

namespace {

using sfml_layer::EventFacts;
using sfml_layer::EventKind;
using sfml_layer::KeyFacts;

/// The entry of the library's mouse buttons that an SFML button drives, or
/// -1 for the extra buttons, which the library is not told about.
constexpr int mouseSlotOf(sf::Mouse::Button button)
{
    switch (button) {
    case sf::Mouse::Button::Left:
        return 0;
    case sf::Mouse::Button::Right:
        return 1;
    case sf::Mouse::Button::Middle:
        return 2;
    default:
        return -1;
    }
}

/// The modifier that the key `code` belongs to and whether it is its right
/// key; null for a key that is not Ctrl, Shift or Alt.
std::pair<ModifierSides*, bool> modifierOf(ModifierKeys& modifiers, sf::Keyboard::Key code)
{
    switch (code) {
    case sf::Keyboard::Key::LControl:
        return {&modifiers.control, false};
    case sf::Keyboard::Key::RControl:
        return {&modifiers.control, true};
    case sf::Keyboard::Key::LShift:
        return {&modifiers.shift, false};
    case sf::Keyboard::Key::RShift:
        return {&modifiers.shift, true};
    case sf::Keyboard::Key::LAlt:
        return {&modifiers.alt, false};
    case sf::Keyboard::Key::RAlt:
        return {&modifiers.alt, true};
    default:
        return {nullptr, false};
    }
}

// Brings one modifier to the state another key's event carries: held stays
// held on the sides it was held on (on no known side when none was seen),
// released clears it.
void followFlag(ModifierSides& sides, bool held)
{
    if (!held)
        sides = ModifierSides{};
    else if (!sides.held())
        sides.unknownSide = true;
}

// A modifier key's own event says what that key did; the flags it carries
// are the state before it on some systems (X11), so they are not used. Its
// release also ends a hold on no known side: the key held before the window
// saw it was one of the two, most likely this one. Any other key's flags are
// the state of all three modifiers.
void followKey(ModifierKeys& modifiers, const KeyFacts& key, bool pressed)
{
    if (const auto [sides, right] = modifierOf(modifiers, key.code); sides != nullptr) {
        (right ? sides->right : sides->left) = pressed;
        if (!pressed)
            sides->unknownSide = false;
        return;
    }
    followFlag(modifiers.control, key.control);
    followFlag(modifiers.shift, key.shift);
    followFlag(modifiers.alt, key.alt);
}

ImVec2 toImVec2(sf::Vector2i position)
{
    return {static_cast<float>(position.x), static_cast<float>(position.y)};
}

// A press or release of one of the bridged buttons; the extra buttons are
// not passed on.
void passButton(sf::Mouse::Button button, bool down)
{
    if (const int slot = mouseSlotOf(button); slot >= 0)
        generation::passButton(slot, down);
}

// The one reading of an event; `cursor()` tells where the cursor stands, and
// is asked on a mouse move only.
template <typename CursorQuery>
void translate(const EventFacts& event, CursorQuery&& cursor)
{
    ModifierKeys& modifiers = inputHandOver().modifiers;
    switch (event.kind) {
    case EventKind::keyPressed:
    case EventKind::keyReleased:
        followKey(modifiers, event.key, event.kind == EventKind::keyPressed);
        generation::passModifiers(modifiers);
        break;
    case EventKind::focusLost:
        // Keys released elsewhere send nothing here.
        modifiers = ModifierKeys{};
        generation::passModifiers(modifiers);
        break;
    case EventKind::mouseWheelScrolled:
        // Either wheel; every notch until the next frame counts.
        generation::passWheel(event.wheelDelta);
        break;
    case EventKind::mouseButtonPressed:
    case EventKind::mouseButtonReleased:
        passButton(event.button, event.kind == EventKind::mouseButtonPressed);
        break;
    case EventKind::mouseMoved:
        generation::passPosition(toImVec2(cursor()));
        break;
    default:
        // Text, resizing, SFML 2's older wheel event, SFML 3's raw mouse
        // moves and the rest: the dialog has no text field and no use for
        // them.
        break;
    }
}

} // namespace

InputHandOver& inputHandOver()
{
    // Placed by createImGuiContext; a context without it is a caller's error.
    void* data = ImGui::GetIO().BackendPlatformUserData;
    IM_ASSERT(data != nullptr && "inputHandOver: the context was not made by createImGuiContext");
    return *static_cast<InputHandOver*>(data);
}

void translateEvent(const sf::Event& event, const sf::Window& window)
{
    // The cursor as the window sees it now, not as the event recorded it.
    translate(sfml_layer::readEvent(event), [&window] { return sf::Mouse::getPosition(window); });
}

void translateEvent(const sf::Event& event)
{
    // No window to ask: the move's own coordinates are the cursor.
    const EventFacts facts = sfml_layer::readEvent(event);
    translate(facts, [&facts] { return facts.position; });
}

void placeCursor(sf::Vector2i position) { generation::passPosition(toImVec2(position)); }

void resetInput()
{
    // The hand-over as new, and nothing passed on left over.
    inputHandOver() = InputHandOver{};
    generation::forgetInput();
}

} // namespace imgui_sfml
