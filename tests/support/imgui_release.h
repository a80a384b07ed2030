// What the Dear ImGui release the tests are built with does in its own way,
// where the tests look: a few facts that a test's expectations follow, and
// the fields and calls that releases spell differently (a window's title bar
// height, the atlas's owner and pixels, draw lists and texture ids, the
// input queue). Each release series' answers are in imgui_1_86/, imgui_1_90/
// or imgui_1_92/ beside this file, which CMake chooses as it does the
// bridge's (cmake/library-generations.cmake).
#pragma once

#include "drawn_text.h"

#include <imgui.h>

struct ImGuiWindow;

namespace testsupport {

/// Facts of a Dear ImGui release that the tests' expectations follow.
struct ImGuiRelease {
    /// The library queues input events and spreads a press and its release
    /// over two frames itself (1.87 on); without a queue the bridge hands
    /// the input between two frames over in one go.
    bool hasInputQueue;
    /// A wheel turn that scrolls a window keeps the wheel locked on it for
    /// a while after the turn (1.86); later releases may let go sooner.
    bool wheelLockOutlastsTheTurn;
    /// The atlas's pixels that no glyph covers are transparent black, and
    /// the glyph boxes on them transparent white (1.92 on); up to 1.91 all
    /// of them are transparent white.
    bool atlasBackgroundIsBlack;
};

/// The release the tests are built with.
extern const ImGuiRelease imguiRelease;

/// The height of `window`'s title bar as its last Begin left it.
float titleBarHeightOf(const ImGuiWindow& window);

/// True when input events wait in the current context's queue for the next
/// frame; always false for a release without a queue.
bool inputQueued();

/// The font the last frame drew its text with, at the size it drew it
/// (1.92 keeps the glyphs of each size apart).
DrawnFont drawnFont();

} // namespace testsupport
