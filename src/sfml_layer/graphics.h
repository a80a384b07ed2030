// Sizes, rectangles, images and window handles in one form for both SFML
// generations, where SFML 2 takes two numbers and SFML 3 a vector (video
// modes, pixels) or where SFML 3 renamed a member (a rectangle's corner and
// size, the native window handle); and a window's place after it is shown
// again, which only SFML 3 leaves to the window manager. Each generation's
// spelling is in sfml2/ or sfml3/, and CMake builds one of the two. (What
// only the tests use, pixels read and written, off-screen targets, a
// sprite's texture, is in tests/support.)
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/WindowHandle.hpp>

#include <cstdint>

namespace sf {
class Window;
}

namespace sfml_layer {

/// A video mode of `size` pixels and `bitsPerPixel`, for opening a window.
sf::VideoMode videoMode(sf::Vector2u size, unsigned int bitsPerPixel = 32);

/// The size of the desktop video mode (the primary screen's, as SFML sees it).
sf::Vector2u desktopSize();

/// A rectangle's top-left corner and its size.
sf::Vector2i cornerOf(const sf::IntRect& rect);
sf::Vector2i sizeOf(const sf::IntRect& rect);
sf::Vector2f cornerOf(const sf::FloatRect& rect);
sf::Vector2f sizeOf(const sf::FloatRect& rect);

/// An image of `size` from `rgba`: red, green, blue and alpha bytes per
/// pixel, row by row, size.x * size.y * 4 of them. An empty size gives an
/// empty image.
sf::Image imageFromPixels(sf::Vector2u size, const std::uint8_t* rgba);

/// The system's handle of `window` (an X11 window id, a Windows HWND).
sf::WindowHandle nativeHandle(const sf::Window& window);

/// Puts `window`, just shown again after it was hidden, back at
/// `restingPlace`, where it was before it was hidden. SFML 3 gives a window
/// no position of its own on X11, so a window manager places a window shown
/// again as it places a new one: it is moved back. SFML 2's windows keep
/// their place, and nothing is done.
void restoreRestingPlace(sf::Window& window, sf::Vector2i restingPlace);

} // namespace sfml_layer
