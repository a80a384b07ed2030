// Opens a small window on the display that DISPLAY names, draws and presents
// one frame, closes it and returns 0. At the very end of the process, after
// the window library's own teardown, it prints one line:
//   gl driver at exit: mapped      (or: unloaded)
// With the argument --leak it also drops one heap block of its own, which a
// sanitizer build's leak check must report.
#include "sfml_layer/graphics.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Whether Mesa's OpenGL driver is in the address space: its DRI driver file
// or, on newer Mesa, the Gallium library that the driver file brings.
bool glDriverMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("_dri.so") != std::string::npos || line.find("libgallium") != std::string::npos)
            return true;
    return false;
}

// Registered before the window library is first used, so it runs after the
// library's static teardown, as late as the leak check itself.
void reportAtExit()
{
    std::printf("gl driver at exit: %s\n", glDriverMapped() ? "mapped" : "unloaded");
    std::fflush(stdout);
}

// A block that nothing frees or keeps: our own leak, on purpose.
[[gnu::noinline]] void dropOneBlockOfOurOwn()
{
    volatile char* block = static_cast<char*>(std::malloc(4096));
    block[0] = 1;
    block = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    std::atexit(reportAtExit);

    // One drawn frame: the driver is loaded and has run.
    {
        sf::RenderWindow window(sfml_layer::videoMode({64, 64}), "Leak check probe", sf::Style::None);
        window.clear();
        window.draw(sf::RectangleShape(sf::Vector2f(32, 32)));
        window.display();
    }

    if (argc > 1 && std::strcmp(argv[1], "--leak") == 0)
        dropOneBlockOfOurOwn();
    return 0;
}
