// Solid-colour launcher pictures written with sf::Image.
#include "fixture_pictures.h"

#include <SFML/Graphics/Image.hpp>

#include <stdexcept>

namespace launchertest {

namespace {

constexpr std::array<const char*, 4> slotNames{"play", "settings", "exit", "uninst"};

} // namespace

std::string pictureName(Slot slot, Kind kind)
{
    return std::string(slotNames[slot]) + std::to_string(static_cast<int>(kind)) + ".png";
}

void writeSolidPicture(const std::filesystem::path& file, unsigned int width, unsigned int height, Rgb colour)
{
    sf::Image image;
    image.create(width, height, sf::Color(colour.red, colour.green, colour.blue));
    if (!image.saveToFile(file.string()))
        throw std::runtime_error("cannot write " + file.string());
}

void writeLauncherPictures(const std::filesystem::path& folder)
{
    writeSolidPicture(folder / "launcherBG.png", 684, 468, backgroundColour);
    for (int slot = 0; slot < 4; ++slot)
        for (int kind = 0; kind < 3; ++kind)
            writeSolidPicture(folder / pictureName(Slot(slot), Kind(kind)), pictureWidth, pictureHeight,
                              buttonColours[slot][kind]);
}

} // namespace launchertest
