// SFML window events into Dear ImGui's input, handed to the library before
// each frame: through the bridge's own hand-over on 1.86, through the
// library's input queue on 1.90.
#include "imgui_sfml/input_translation.h"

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

#if IMGUI_VERSION_NUM >= 19000

// The library's queue orders the input and spreads a press and its release
// over two frames itself.

// Tells the library the state of all three modifiers; it drops what did not
// change.
void queueModifiers(const ModifierKeys& modifiers)
{
    ImGuiIO& io = ImGui::GetIO();
    io.AddKeyEvent(ImGuiMod_Ctrl, modifiers.control.held());
    io.AddKeyEvent(ImGuiMod_Shift, modifiers.shift.held());
    io.AddKeyEvent(ImGuiMod_Alt, modifiers.alt.held());
}

void takeButton(sf::Mouse::Button button, bool down)
{
    const int slot = mouseSlotOf(button);
    if (slot >= 0)
        ImGui::GetIO().AddMouseButtonEvent(slot, down);
}

void takeWheel(float notches) { ImGui::GetIO().AddMouseWheelEvent(0.0f, notches); }

void takePosition(ImVec2 position) { ImGui::GetIO().AddMousePosEvent(position.x, position.y); }

#else

// 1.86 reads the IO record at NewFrame: the hand-over gathers what comes
// between two frames and writes it there just before.

void queueModifiers(const ModifierKeys&)
{
    // Written by inputBeforeNewFrame from the hand-over.
}

// A press is kept for the next frame even if its release follows at once.
void takeButton(sf::Mouse::Button button, bool down)
{
    const int slot = mouseSlotOf(button);
    if (slot < 0)
        return;
    InputHandOver& handOver = inputHandOver();
    handOver.down[slot] = down;
    if (down)
        handOver.pressedSinceFrame[slot] = true;
}

void takeWheel(float notches) { inputHandOver().wheel += notches; }

void takePosition(ImVec2 position) { inputHandOver().mousePosition = position; }

#endif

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
        queueModifiers(modifiers);
        break;
    case EventKind::focusLost:
        // Keys released elsewhere send nothing here.
        modifiers = ModifierKeys{};
        queueModifiers(modifiers);
        break;
    case EventKind::mouseWheelScrolled:
        // Either wheel; every notch until the next frame counts.
        takeWheel(event.wheelDelta);
        break;
    case EventKind::mouseButtonPressed:
    case EventKind::mouseButtonReleased:
        takeButton(event.button, event.kind == EventKind::mouseButtonPressed);
        break;
    case EventKind::mouseMoved:
        takePosition(toImVec2(cursor()));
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

void placeCursor(sf::Vector2i position) { takePosition(toImVec2(position)); }

#if IMGUI_VERSION_NUM >= 19000

void inputBeforeNewFrame()
{
    // The library's queue hands everything over in NewFrame.
}

void inputAfterNewFrame() {}

void resetInput()
{
    // Drop what is queued, release every key and button, and leave the
    // cursor unknown until it moves.
    inputHandOver() = InputHandOver{};
    ImGuiIO& io = ImGui::GetIO();
    io.ClearEventsQueue();
    io.ClearInputKeys();
    io.AddMousePosEvent(-FLT_MAX, -FLT_MAX);
}

#else

void inputBeforeNewFrame()
{
    ImGuiIO& io = ImGui::GetIO();
    const InputHandOver& handOver = inputHandOver();

    // Held, or tapped since the last frame: the frame sees the button down.
    for (int slot = 0; slot < bridgedMouseButtons; ++slot)
        io.MouseDown[slot] = handOver.down[slot] || handOver.pressedSinceFrame[slot];

    // The library clears the wheel itself when the frame ends.
    io.MouseWheel = handOver.wheel;

    // The modifiers and the cursor as the last events left them.
    io.KeyCtrl = handOver.modifiers.control.held();
    io.KeyShift = handOver.modifiers.shift.held();
    io.KeyAlt = handOver.modifiers.alt.held();
    io.MousePos = handOver.mousePosition;
}

void inputAfterNewFrame()
{
    // Presses and notches from now on belong to the next frame.
    InputHandOver& handOver = inputHandOver();
    handOver.pressedSinceFrame = {};
    handOver.wheel = 0.0f;
}

void resetInput()
{
    // The hand-over as new, and the record as the next frame would get it.
    inputHandOver() = InputHandOver{};
    inputBeforeNewFrame();
}

#endif

} // namespace imgui_sfml
