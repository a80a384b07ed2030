// The start-up floors for the launcher benchmark: the least an SFML program
// can do to show a launcher-sized window, namely open a borderless window of
// the launcher's size (launcher_facts.h) where the launcher's opens (the
// window placement's rule, as the launcher places itself), present one
// cleared frame and end.
//
//   QuorvelFloorWindow             the floor
//   QuorvelFloorWindow --textured  also draws one window-sized sprite of a
//                                  picture made in memory: what the graphics
//                                  driver's first textured draw costs
//   QuorvelFloorWindow --pictures  also loads the launcher's thirteen
//                                  pictures from its working directory with
//                                  sf::Texture::loadFromFile, in the order
//                                  the launcher loads them, and draws the
//                                  background and the four normal button
//                                  pictures where the launcher draws them:
//                                  what the pictures cost
//
// Against the picture floor, what remains of the launcher's start-up is what
// it does around its pictures. A picture that cannot be loaded ends the run
// with 1 (it would make the floor cheaper unseen); another argument with 2.
// Its phases are marked as the launcher's are (src/launcher/startup_marks.h).
#include "launcher/startup_marks.h"
#include "launcher_facts.h"
#include "platform/window_placement.h"
#include "sfml_layer/graphics.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using launcher::markStartupPhase;
using testsupport::buttonFacts;

/// What the floor adds to its window.
enum class Floor { bare, textured, pictures };

/// The thirteen pictures: the background, then per slot its normal, hover
/// and pressed pictures.
constexpr std::size_t pictureCount = 1 + buttonFacts.size() * testsupport::pictureKindCount;

/// The floor named by the command line, or none when it names no floor.
std::optional<Floor> floorOf(int argc, char** argv)
{
    if (argc == 1)
        return Floor::bare;
    if (argc == 2 && std::string_view(argv[1]) == "--textured")
        return Floor::textured;
    if (argc == 2 && std::string_view(argv[1]) == "--pictures")
        return Floor::pictures;
    return std::nullopt;
}

/// Draws one window-sized sprite of a solid picture made from its RGBA bytes.
void drawMadePicture(sf::RenderWindow& window, sf::Vector2u size)
{
    constexpr std::array<std::uint8_t, 4> colour{20, 30, 80, 255};
    std::vector<std::uint8_t> pixels(std::size_t{size.x} * size.y * colour.size());
    for (std::size_t at = 0; at < pixels.size(); ++at)
        pixels[at] = colour[at % colour.size()];
    sf::Texture texture;
    if (texture.loadFromImage(sfml_layer::imageFromPixels(size, pixels.data())))
        window.draw(sf::Sprite(texture));
    markStartupPhase("pictures");
}

/// Loads the thirteen pictures in the launcher's order. False, with a line
/// on the standard error, when one cannot be loaded.
bool loadPictures(std::array<sf::Texture, pictureCount>& pictures)
{
    std::array<const char*, pictureCount> files{testsupport::backgroundPicture};
    for (std::size_t slot = 0; slot < buttonFacts.size(); ++slot)
        for (std::size_t kind = 0; kind < testsupport::pictureKindCount; ++kind)
            files[1 + slot * testsupport::pictureKindCount + kind] = buttonFacts[slot].pictures[kind];
    for (std::size_t at = 0; at < pictureCount; ++at) {
        if (!pictures[at].loadFromFile(files[at])) {
            std::fprintf(stderr, "QuorvelFloorWindow: cannot load %s\n", files[at]);
            return false;
        }
    }
    return true;
}

/// Draws the background, then each slot's normal picture at its place, at
/// the launcher's scale.
void drawPictures(sf::RenderWindow& window, const std::array<sf::Texture, pictureCount>& pictures)
{
    window.draw(sf::Sprite(pictures[0]));
    constexpr float scale = 1.0f / testsupport::buttonScaleDown;
    for (std::size_t slot = 0; slot < buttonFacts.size(); ++slot) {
        sf::Sprite button(pictures[1 + slot * testsupport::pictureKindCount + testsupport::normalPicture]);
        button.setPosition(
            {static_cast<float>(buttonFacts[slot].place.x), static_cast<float>(buttonFacts[slot].place.y)});
        button.setScale({scale, scale});
        window.draw(button);
    }
}

} // namespace

int main(int argc, char** argv)
{
    markStartupPhase("main");
    const std::optional<Floor> floor = floorOf(argc, argv);
    if (!floor) {
        std::fprintf(stderr, "usage: QuorvelFloorWindow [--textured | --pictures]\n");
        return 2;
    }
    const sf::Vector2u size(testsupport::launcherFacts.width, testsupport::launcherFacts.height);

    // The window, then what the floor adds, then the one frame.
    sf::RenderWindow window(sfml_layer::videoMode(size), "Quorvel Floor", sf::Style::None);
    markStartupPhase("window");
    // The same visible window as the launcher's: placed as it is.
    platform::placeNewWindow(window);
    markStartupPhase("placement");
    window.clear();
    if (*floor == Floor::textured)
        drawMadePicture(window, size);
    // Kept to the end of the frame, as the launcher keeps its pictures.
    std::array<sf::Texture, pictureCount> pictures;
    if (*floor == Floor::pictures) {
        if (!loadPictures(pictures))
            return 1;
        markStartupPhase("pictures");
        drawPictures(window, pictures);
    }
    window.display();
    markStartupPhase("first-frame");
    return 0;
}
