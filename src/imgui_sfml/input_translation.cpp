// SFML window events into Dear ImGui's input record.
#include "input_translation.h"

#include <SFML/Window/Mouse.hpp>
#include <imgui.h>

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

// Sets the slot of `button` to `down`; extra buttons change nothing.
void setMouseButton(ImGuiIO& io, sf::Mouse::Button button, bool down)
{
    if (const int slot = mouseSlotOf(button); slot >= 0)
        io.MouseDown[slot] = down;
}

// Every key event carries the state of all three modifiers.
void setModifiers(ImGuiIO& io, const sf::Event::KeyEvent& key)
{
    io.KeyAlt = key.alt;
    io.KeyCtrl = key.control;
    io.KeyShift = key.shift;
}

// The cursor as the window sees it now, not as the event recorded it.
void setMousePosition(ImGuiIO& io, const sf::Window& window)
{
    const sf::Vector2i position = sf::Mouse::getPosition(window);
    io.MousePos = ImVec2(static_cast<float>(position.x), static_cast<float>(position.y));
}

} // namespace

void translateEvent(const sf::Event& event, const sf::Window& window)
{
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        setModifiers(io, event.key);
        break;
    case sf::Event::MouseWheelScrolled:
        // Either wheel; the last event before a frame wins.
        io.MouseWheel = event.mouseWheelScroll.delta;
        break;
    case sf::Event::MouseButtonPressed:
        setMouseButton(io, event.mouseButton.button, true);
        break;
    case sf::Event::MouseButtonReleased:
        setMouseButton(io, event.mouseButton.button, false);
        break;
    case sf::Event::MouseMoved:
        setMousePosition(io, window);
        break;
    default:
        // Text, focus, resizing, the older wheel event and the rest: the
        // dialog has no text field and no use for them.
        break;
    }
}
