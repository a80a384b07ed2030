// Solid-colour launcher pictures written with sf::Image.
#include "fixture_pictures.h"

#include "sfml_graphics.h"

#include <SFML/Graphics/Image.hpp>

#include <stdexcept>

namespace launchertest {

using namespace testsupport;

// The file name's extension picks the image format. Sizes must not be negative, as the cast to
// unsigned would turn them into huge ones. A failed save throws, so a test cannot go on without
// its picture.
void writeSolidPicture(const std::filesystem::path& file, int width, int height, Rgb colour)
{
    const sf::Image image =
        testsupport::filledImage({static_cast<unsigned int>(width), static_cast<unsigned int>(height)},
                                 sf::Color(colour.red, colour.green, colour.blue));
    if (!image.saveToFile(file.string()))
        throw std::runtime_error("cannot write " + file.string());
}

void writeLauncherPictures(const std::filesystem::path& folder)
{
    writeSolidPicture(folder / backgroundPicture, launcherFacts.width, launcherFacts.height,
                      backgroundColour);
    // Names and colours share the same indices: slot 1, kind 2 is filled with {30, 50, 120}. A
    // throw midway leaves the pictures already written.
    for (int slot = 0; slot < slotCount; ++slot)
        for (int kind = 0; kind < pictureKindCount; ++kind)
            writeSolidPicture(folder / buttonFacts[slot].pictures[kind], pictureWidth, pictureHeight,
                              buttonColours[slot][kind]);
}

} // namespace launchertest
