// Opens a window with a title bar and a close box, of the settings dialog's
// size (the launcher's facts), on the display that DISPLAY names, and prints the frame
// that the platform layer reports for it on one line:
//   frame LEFT RIGHT TOP BOTTOM
// Then it stays open until its close request comes, so a test can compare
// the line with what the window manager set on the window.
#include "platform/window_placement.h"

#include "launcher_facts.h"
#include "sfml_layer/events.h"
#include "sfml_layer/graphics.h"

#include <SFML/Window/Window.hpp>

#include <cstdio>

int main()
{
    const testsupport::WindowFacts& dialog = testsupport::dialogFacts;
    sf::Window window(
        sfml_layer::videoMode({static_cast<unsigned>(dialog.width), static_cast<unsigned>(dialog.height)}),
        "Frame probe", sf::Style::Titlebar | sf::Style::Close);

    // The report, flushed at once: the test reads it while the window is open.
    const platform::FrameExtents frame = platform::windowFrame(window);
    std::printf("frame %d %d %d %d\n", frame.left, frame.right, frame.top, frame.bottom);
    std::fflush(stdout);

    // Open until the close request.
    while (window.isOpen()) {
        const std::optional<sf::Event> event = sfml_layer::waitEvent(window);
        if (!event || sfml_layer::readEvent(*event).kind == sfml_layer::EventKind::closed)
            window.close();
    }
    return 0;
}
