// The goals the benchmark figures are printed beside, each set here once.
// Nothing passes or fails on them: a report shows a figure and its goal side
// by side.
#pragma once

namespace bench::goals {

/// Launcher start-up: time from process start to the first presented frame,
/// at most this many times the bare SFML floor's.
inline constexpr double startupTimeRatio = 1.30;

/// Launcher start-up: time to the first presented frame at most this many
/// times that of the floor that loads and draws the launcher's pictures, so
/// that what the launcher does around its pictures stays small.
inline constexpr double startupOverPictureFloorRatio = 1.03;

/// Launcher start-up: peak resident memory at most this many MiB above the
/// bare SFML floor's.
inline constexpr double startupExtraMemoryMiB = 10;

/// Settings dialog: its controls on screen at most this many milliseconds
/// after the click on Settings is released.
inline constexpr double controlsOnScreenMs = 100;

} // namespace bench::goals
