// The start-up floor for the launcher benchmark: the least an SFML program
// can do to show a launcher-sized window, namely open a borderless window of
// the launcher's size (launcher_facts.h), present one cleared frame and end.
//
// With the argument "--textured" it also draws one window-sized textured
// sprite (from a picture made in memory) before presenting. That variant is
// not the floor; it shows what the graphics driver's first textured draw
// costs on its own, which the launcher pays too.
#include "launcher_facts.h"
#include "sfml_layer/graphics.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const bool textured = argc > 1 && std::string_view(argv[1]) == "--textured";
    const unsigned int width = testsupport::launcherFacts.width;
    const unsigned int height = testsupport::launcherFacts.height;

    sf::RenderWindow window(sfml_layer::videoMode({width, height}), "Quorvel Floor", sf::Style::None);
    window.clear();
    if (textured) {
        // One solid picture, made from its RGBA bytes, uploaded and drawn once.
        constexpr std::array<std::uint8_t, 4> colour{20, 30, 80, 255};
        std::vector<std::uint8_t> pixels(std::size_t{width} * height * colour.size());
        for (std::size_t at = 0; at < pixels.size(); ++at)
            pixels[at] = colour[at % colour.size()];
        sf::Texture texture;
        if (texture.loadFromImage(sfml_layer::imageFromPixels({width, height}, pixels.data())))
            window.draw(sf::Sprite(texture));
    }
    window.display();
    return 0;
}
