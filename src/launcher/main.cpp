// Program entry: one launcher window and its frame loop.
//
// The loop never waits (no frame-rate limit, no vertical sync, no sleep). The
// program ignores its arguments and exits with 0 once its window has opened.
// Without a display to open it on, it says so in one line on the standard
// error and exits with 1 (the window library would abort instead).
//
// Built with QUORVEL_EXIT_AFTER_FIRST_FRAME (the start-up benchmark's build
// only), the program ends after its first presented frame, and marks the
// ends of its start-up phases for that benchmark (startup_marks.h).
#include "launcher/launcher_window.h"
#include "launcher/startup_marks.h"
#include "platform/display_check.h"
#include "sfml_layer/events.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderStates.hpp>

#include <cstdio>
#include <optional>

// By name: the launcher is held in a variable named like its namespace.
using launcher::LauncherWindow;

namespace {

/// Red, fully transparent: shows wherever no picture is drawn.
const sf::Color clearColour(255, 0, 0, 0);

/// The exit status of a run that could not open its window.
constexpr int noDisplayStatus = 1;

} // namespace

int main(int, char**)
{
    launcher::markStartupPhase("main");
    // No display, no window: one line, and a failure status.
    if (const auto problem = platform::displayProblem()) {
        std::fprintf(stderr, "QuorvelLauncher: %s\n", problem->c_str());
        return noDisplayStatus;
    }
    launcher::markStartupPhase("display-check");

    LauncherWindow launcher;
    while (launcher.window.isOpen()) {
        // 1. Every pending event.
        while (const std::optional<sf::Event> event = sfml_layer::pollEvent(launcher.window))
            launcher.handleEvent(*event);
        launcher::markStartupPhase("events");

        // 2-3. Clear, then the background.
        launcher.window.clear(clearColour);
        launcher.window.draw(launcher.backgroundSprite, sf::RenderStates::Default);

        // 4. Pictures, clicks and drag arming for this pass.
        launcher.updateButtons();

        // 5-6. The buttons in slot order, then present.
        for (const sf::Sprite& sprite : launcher.buttonSprites)
            launcher.window.draw(sprite, sf::RenderStates::Default);
        launcher.window.display();

#ifdef QUORVEL_EXIT_AFTER_FIRST_FRAME
        launcher::markStartupPhase("first-frame");
        break;
#endif

        // 7. The held state as this pass ends; a tap's release for the next.
        launcher.endPass();
    }
    return 0;
}
