// Test-made launcher pictures: every picture one solid colour, distinct per
// button and per kind (normal, hover, pressed), so a screenshot region tells
// which picture is on show.
#pragma once

#include "x_display.h"

#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace launchertest {

using testsupport::Rgb;

/// Slots, as the launcher numbers its buttons.
enum Slot : int { playSlot = 0, settingsSlot = 1, exitSlot = 2, uninstallSlot = 3 };

/// Picture kinds of a button.
enum Kind : int { normal = 0, hover = 1, pressed = 2 };

/// Size of every test-made button picture; drawn at half size on screen.
inline constexpr unsigned int pictureWidth = 200;
inline constexpr unsigned int pictureHeight = 80;

/// Colour of the test-made background picture.
inline constexpr Rgb backgroundColour{20, 30, 80};

/// Colour of each test-made button picture, by slot and kind.
inline constexpr std::array<std::array<Rgb, 3>, 4> buttonColours{{
    {{{40, 160, 60}, {90, 220, 110}, {20, 90, 30}}},
    {{{60, 90, 200}, {110, 150, 250}, {30, 50, 120}}},
    {{{200, 160, 40}, {250, 210, 90}, {120, 90, 20}}},
    {{{170, 60, 170}, {220, 110, 220}, {100, 30, 100}}},
}};

/// The file name the launcher loads for a slot and kind ("play0.png").
std::string pictureName(Slot slot, Kind kind);

/// Writes a solid-colour PNG of the given size.
void writeSolidPicture(const std::filesystem::path& file, unsigned int width, unsigned int height,
                       Rgb colour);

/// Writes all thirteen launcher pictures into `folder`: the background at
/// 684 x 468 and the twelve button pictures at pictureWidth x pictureHeight.
void writeLauncherPictures(const std::filesystem::path& folder);

} // namespace launchertest
