// The settings dialog's fixed figures and texts, written once for the
// program, its tests and its benchmarks: the window's size and title, the
// clear colour, the library window's name, the control labels, the list
// items and the height of an open list.
#pragma once

#include <SFML/Graphics/Color.hpp>

#include <array>

namespace dialog {

/// The dialog window's drawing area in pixels, which is also the library's
/// display size: one library unit is one pixel.
inline constexpr unsigned int dialogWidth = 530;
inline constexpr unsigned int dialogHeight = 420;

/// The dialog window's title.
inline constexpr const char* dialogTitle = "Game Settings";

/// The colour the dialog's drawing area is cleared to, seen around and
/// behind the controls.
inline const sf::Color dialogClearColour{240, 240, 240, 255};

/// The name (and title) of the library window that holds the controls.
inline constexpr const char* settingsWindowName = "Settings";

/// The labels of the controls, which are also their ids in the library.
inline constexpr const char* aspectRatioLabel = "AspectRatio";
inline constexpr const char* resolutionLabel = "Resolution";
inline constexpr const char* vsyncLabel = "VSync";
inline constexpr const char* fullscreenLabel = "Fullscreen";
inline constexpr const char* starfieldLabel = "Starfield Background";
inline constexpr const char* acceptLabel = "Accept";
inline constexpr const char* cancelLabel = "Cancel";

/// Every labelled control, top to bottom (the gap between Starfield
/// Background and Accept has no label). Resolution is left out of a frame
/// whose aspect ratio is not one of the four.
inline constexpr std::array<const char*, 7> controlLabels{
    aspectRatioLabel, resolutionLabel, vsyncLabel, fullscreenLabel, starfieldLabel, acceptLabel, cancelLabel};

/// The AspectRatio list's items: an item's position is the stored value.
inline constexpr std::array<const char*, 4> aspectRatioItems{"4x3", "16x9", "16x10", "5x4"};

/// The Starfield Background list's items: an item's position is the stored
/// value.
inline constexpr std::array<const char*, 4> starfieldItems{"Disable Stars", "Static Stars", "Moving Stars",
                                                           "Moving & Rotating Stars"};

/// An open drop-down list shows at most this many rows, then a scrollbar.
inline constexpr int popupRows = 7;

} // namespace dialog
