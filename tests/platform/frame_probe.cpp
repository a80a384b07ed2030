// Opens a window with a title bar and a close box, 530 x 420 like the
// settings dialog's, on the display that DISPLAY names, and prints the frame
// that the platform layer reports for it on one line:
//   frame LEFT RIGHT TOP BOTTOM
// Then it stays open until its close request comes, so a test can compare
// the line with what the window manager set on the window.
#include "platform/window_frame.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

#include <cstdio>

int main()
{
    sf::Window window(sf::VideoMode(530, 420), "Frame probe", sf::Style::Titlebar | sf::Style::Close);

    // The report, flushed at once: the test reads it while the window is open.
    const platform::FrameExtents frame = platform::windowFrame(window);
    std::printf("frame %d %d %d %d\n", frame.left, frame.right, frame.top, frame.bottom);
    std::fflush(stdout);

    // Open until the close request.
    sf::Event event;
    while (window.isOpen() && window.waitEvent(event))
        if (event.type == sf::Event::Closed)
            window.close();
    return 0;
}
