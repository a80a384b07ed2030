// Test-made launcher pictures: every picture one solid colour, distinct per
// button and per kind (normal, hover, pressed), so a screenshot region tells
// which picture is on show. The file names, the background's size and the
// buttons' places are the launcher's facts (launcher_facts.h).
#pragma once

#include "geometry.h"
#include "launcher_facts.h"
#include "pixels.h"

#include <array>
#include <filesystem>

namespace launchertest {

using testsupport::Rgb;

/// Size of every test-made button picture; drawn at half size on screen.
inline constexpr int pictureWidth = 200;
inline constexpr int pictureHeight = 80;

/// Where a slot's button lies in the window with the test-made pictures.
constexpr testsupport::PixelRect fixtureButtonRect(testsupport::Slot slot)
{
    return testsupport::buttonRect(slot, pictureWidth, pictureHeight);
}

/// Colour of the test-made background picture.
inline constexpr Rgb backgroundColour{20, 30, 80};

/// Colour of each test-made button picture, by slot and kind.
inline constexpr std::array<std::array<Rgb, testsupport::pictureKindCount>, testsupport::slotCount>
    buttonColours{{
        {{{40, 160, 60}, {90, 220, 110}, {20, 90, 30}}},
        {{{60, 90, 200}, {110, 150, 250}, {30, 50, 120}}},
        {{{200, 160, 40}, {250, 210, 90}, {120, 90, 20}}},
        {{{170, 60, 170}, {220, 110, 220}, {100, 30, 100}}},
    }};

/// Writes a solid-colour PNG of the given size.
void writeSolidPicture(const std::filesystem::path& file, int width, int height, Rgb colour);

/// Writes all thirteen launcher pictures into `folder`: the background at
/// the window's size and the twelve button pictures at pictureWidth x
/// pictureHeight.
void writeLauncherPictures(const std::filesystem::path& folder);

} // namespace launchertest
