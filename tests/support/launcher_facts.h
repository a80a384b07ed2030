// What the launcher is, as its tests, benchmarks and tools expect it: its
// window's size and title, its four buttons (order, place, pictures and the
// scale they are drawn at), the settings dialog's size, title and colours,
// and where it keeps its files. Written here once, on the test side, and
// on purpose not taken from the program's own constants: a wrong figure in
// the program then fails a test instead of moving the test along with it.
// tools/make-screenshots.sh reads the same figures through the program
// quorvel_print_launcher_facts (print_launcher_facts.cpp).
#pragma once

#include "geometry.h"
#include "pixels.h"

#include <array>
#include <filesystem>

namespace testsupport {

/// A window's drawing area and its title.
struct WindowFacts {
    int width;         ///< drawing area, in pixels
    int height;        ///< drawing area, in pixels
    const char* title; ///< the window's title (WM_NAME)
};

/// The launcher: a borderless window showing its background picture.
inline constexpr WindowFacts launcherFacts{684, 468, "Quorvel Launcher"};

/// The settings dialog; the system adds its frame around the drawing area.
inline constexpr WindowFacts dialogFacts{530, 420, "Game Settings"};

/// The colours the dialog shows.
struct DialogColours {
    Rgb clear;    ///< the drawing area's clear colour, around and behind the controls
    Rgb titleBar; ///< the title bar of the "Settings" window: mid-grey (0.5)
    Rgb openList; ///< the background of an open drop-down list: light grey (0.83)
};
inline constexpr DialogColours dialogColours{{240, 240, 240}, {128, 128, 128}, {212, 212, 212}};

/// The launcher's buttons, in the order it numbers them.
enum Slot : int { playSlot = 0, settingsSlot = 1, exitSlot = 2, uninstallSlot = 3 };
inline constexpr int slotCount = 4;

/// A button's three pictures, in the order the launcher loads them.
enum PictureKind : int { normalPicture = 0, hoverPicture = 1, pressedPicture = 2 };
inline constexpr int pictureKindCount = 3;

/// One button: its name on the screen, where its picture's top-left corner
/// stands in the window, and its picture files by kind.
struct ButtonFacts {
    const char* name;
    Point place;
    std::array<const char*, pictureKindCount> pictures;
};

/// The buttons by slot. Uninstall stands apart from the other three.
inline constexpr std::array<ButtonFacts, slotCount> buttonFacts{{
    {"Play", {472, 81}, {"play0.png", "play1.png", "play2.png"}},
    {"Settings", {472, 128}, {"settings0.png", "settings1.png", "settings2.png"}},
    {"Exit", {472, 175}, {"exit0.png", "exit1.png", "exit2.png"}},
    {"Uninstall", {472, 246}, {"uninst0.png", "uninst1.png", "uninst2.png"}},
}};

/// The background picture, shown at its own size over the whole window.
inline constexpr const char* backgroundPicture = "launcherBG.png";

/// Button pictures are drawn at 1 / buttonScaleDown of their size.
inline constexpr int buttonScaleDown = 2;

/// The size of the button pictures the launcher ships with.
inline constexpr int shippedButtonPictureWidth = 380;
inline constexpr int shippedButtonPictureHeight = 84;

/// Where a slot's button lies in the window, in window pixels, for button
/// pictures of the given size (by default the shipped ones): at its place,
/// at the drawn size of its normal picture.
constexpr PixelRect buttonRect(Slot slot, int pictureWidth = shippedButtonPictureWidth,
                               int pictureHeight = shippedButtonPictureHeight)
{
    const Point place = buttonFacts[slot].place;
    return {place.x, place.y, pictureWidth / buttonScaleDown, pictureHeight / buttonScaleDown};
}

/// The launcher's folder under the per-user base folder (APPDATA).
inline constexpr const char* gameFolderName = "Quorvel";
/// The settings file in that folder.
inline constexpr const char* settingsFileName = "settings.txt";

/// The launcher's folder under the per-user base folder `appData`.
inline std::filesystem::path gameFolderIn(const std::filesystem::path& appData)
{
    return appData / gameFolderName;
}

/// settings.txt under the per-user base folder `appData`.
inline std::filesystem::path settingsFileIn(const std::filesystem::path& appData)
{
    return gameFolderIn(appData) / settingsFileName;
}

} // namespace testsupport
