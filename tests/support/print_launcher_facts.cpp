// Prints the launcher's facts (launcher_facts.h) for scripts that drive the
// real program, such as tools/make-screenshots.sh, so that they take every
// size, title, button rectangle and picture name from that one header. One
// fact a line, its fields separated by tabs:
//   launcher   WIDTH  HEIGHT  TITLE
//   dialog     WIDTH  HEIGHT  TITLE
//   background PICTURE
//   button     NAME   LEFT  TOP  WIDTH  HEIGHT  NORMAL  HOVER  PRESSED
// Button rectangles are in window pixels, for the shipped pictures.
#include "launcher_facts.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

int main()
{
    using namespace testsupport;
    for (const auto& [kind, facts] : {std::pair{"launcher", launcherFacts}, std::pair{"dialog", dialogFacts}})
        std::printf("%s\t%d\t%d\t%s\n", kind, facts.width, facts.height, facts.title);
    std::printf("background\t%s\n", backgroundPicture);
    for (int slot = 0; slot < slotCount; ++slot) {
        const ButtonFacts& button = buttonFacts[slot];
        const PixelRect rect = buttonRect(Slot(slot));
        std::printf("button\t%s\t%d\t%d\t%d\t%d\t%s\t%s\t%s\n", button.name, rect.left, rect.top, rect.width,
                    rect.height, button.pictures[normalPicture], button.pictures[hoverPicture],
                    button.pictures[pressedPicture]);
    }
    return 0;
}
