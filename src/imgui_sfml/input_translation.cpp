// SFML window events into Dear ImGui's input record, and the hand-over of
// the buttons and the wheel to each frame.
#include "imgui_sfml/input_translation.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>
#include <imgui.h>

namespace imgui_sfml {

namespace {

/// The entry of ImGuiIO::MouseDown that an SFML button drives, or -1 for the
/// extra buttons, which the library is not told about.
constexpr int mouseSlotOf(sf::Mouse::Button button)
{
    switch (button) {
    case sf::Mouse::Left:
        return 0;
    case sf::Mouse::Right:
        return 1;
    case sf::Mouse::Middle:
        return 2;
    default:
        return -1;
    }
}

// A press is kept for the next frame even if its release follows at once;
// extra buttons change nothing.
void setMouseButton(InputHandOver& handOver, sf::Mouse::Button button, bool down)
{
    const int slot = mouseSlotOf(button);
    if (slot < 0)
        return;
    handOver.down[slot] = down;
    if (down)
        handOver.pressedSinceFrame[slot] = true;
}

// Every key event carries the state of all three modifiers.
void setModifiers(ImGuiIO& io, const sf::Event::KeyEvent& key)
{
    io.KeyAlt = key.alt;
    io.KeyCtrl = key.control;
    io.KeyShift = key.shift;
}

// The one reading of an event; `cursor()` tells where the cursor stands, and
// is asked on a mouse move only.
template <typename CursorQuery>
void translate(const sf::Event& event, CursorQuery&& cursor)
{
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        setModifiers(io, event.key);
        break;
    case sf::Event::MouseWheelScrolled:
        // Either wheel; every notch until the next frame counts.
        inputHandOver().wheel += event.mouseWheelScroll.delta;
        break;
    case sf::Event::MouseButtonPressed:
        setMouseButton(inputHandOver(), event.mouseButton.button, true);
        break;
    case sf::Event::MouseButtonReleased:
        setMouseButton(inputHandOver(), event.mouseButton.button, false);
        break;
    case sf::Event::MouseMoved: {
        const sf::Vector2i position = cursor();
        io.MousePos = ImVec2(static_cast<float>(position.x), static_cast<float>(position.y));
        break;
    }
    default:
        // Text, focus, resizing, the older wheel event and the rest: the
        // dialog has no text field and no use for them.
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
    translate(event, [&window] { return sf::Mouse::getPosition(window); });
}

void translateEvent(const sf::Event& event)
{
    // No window to ask: the move's own coordinates are the cursor.
    translate(event, [&event] { return sf::Vector2i(event.mouseMove.x, event.mouseMove.y); });
}

void inputBeforeNewFrame()
{
    ImGuiIO& io = ImGui::GetIO();
    const InputHandOver& handOver = inputHandOver();

    // Held, or tapped since the last frame: the frame sees the button down.
    for (int slot = 0; slot < bridgedMouseButtons; ++slot)
        io.MouseDown[slot] = handOver.down[slot] || handOver.pressedSinceFrame[slot];

    // The library clears the wheel itself when the frame ends.
    io.MouseWheel = handOver.wheel;
}

void inputAfterNewFrame()
{
    // Presses and notches from now on belong to the next frame.
    InputHandOver& handOver = inputHandOver();
    handOver.pressedSinceFrame = {};
    handOver.wheel = 0.0f;
}

} // namespace imgui_sfml
