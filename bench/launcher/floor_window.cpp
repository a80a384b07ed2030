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

#include <string_view>

int main(int argc, char** argv)
{
    const bool textured = argc > 1 && std::string_view(argv[1]) == "--textured";
    const unsigned int width = testsupport::launcherFacts.width;
    const unsigned int height = testsupport::launcherFacts.height;

    sf::RenderWindow window(sfml_layer::videoMode({width, height}), "Quorvel Floor", sf::Style::None);
    window.clear();
    if (textured) {
        // One solid picture, uploaded and drawn once.
        sf::Texture texture;
        if (texture.loadFromImage(sfml_layer::filledImage({width, height}, sf::Color(20, 30, 80))))
            window.draw(sf::Sprite(texture));
    }
    window.display();
    return 0;
}
