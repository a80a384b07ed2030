// The controls of the "Settings" window, submitted afresh every frame and
// bound directly to the fields of the record being edited.
#pragma once

#include "settings/graphics_settings.h"

namespace dialog {

/// What the player did to the dialog's buttons in one frame.
struct ControlClicks {
    bool accept = false; ///< "Accept" was clicked
    bool cancel = false; ///< "Cancel" was clicked
};

/// Called after each control with its label, while the control is the
/// library's last item; lets a caller learn where each control lies.
using ControlObserver = void (*)(const char* label, void* context);

/// Submits the eight controls, top to bottom, inside the current library
/// window: AspectRatio, Resolution (only for aspect ratios 0 to 3), VSync,
/// Fullscreen, Starfield Background, a gap, Accept and Cancel. Choosing a
/// resolution row also sets the width and height from the row's text.
ControlClicks submitSettingsControls(settings::GraphicsSettings& settings, ControlObserver observer = nullptr,
                                     void* observerContext = nullptr);

/// The dialog's look, set at the start of every run: six style colours (a
/// transparent window background so the clear colour shows, black text, a
/// mid-grey title bar, a light grey drop-down list), pushed and never popped,
/// and square window corners.
void applyDialogStyle();

/// Begins the "Settings" library window, pinned to the top-left corner of the
/// drawing area on every frame: no close button, not movable or collapsible,
/// sized to its controls without a resize grip. End it with ImGui::End.
void beginSettingsWindow();

} // namespace dialog
