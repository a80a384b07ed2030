// The settings dialog's window and its frame loop.
#include "dialog/settings_dialog.h"

#include "dialog/dialog_constants.h"
#include "dialog/dialog_frame.h"
#include "imgui_sfml/input_translation.h"
#include "platform/window_placement.h"
#include "settings/graphics_settings.h"
#include "sfml_layer/graphics.h"

#include <SFML/Window/Mouse.hpp>

namespace dialog {

SettingsDialog::SettingsDialog(sf::RenderWindow* parent)
    : window(sfml_layer::videoMode({dialogWidth, dialogHeight}), dialogTitle,
             sf::Style::Titlebar | sf::Style::Close)
    , parentWindow(parent)
{
    // Placed as the player sees it: title bar and borders included.
    platform::placeNewFramedWindow(window);
}

void SettingsDialog::run()
{
    // Start of a run: the library's context and display size, the record as
    // stored, the resolution lists, the font and the look.
    DialogOpening opening;
    bool accepted = false;

    // The pointer where it stands, for a click before it moves.
    if (window.isOpen())
        imgui_sfml::placeCursor(sf::Mouse::getPosition(window));

    // Frames on the window until it closes: by its close box, Accept or
    // Cancel. A window that is not open runs no frame.
    while (window.isOpen()) {
        const FrameReport report = opening.frame(FrameEvents(window), FrameCanvas(window));
        accepted = accepted || report.clicks.accept;
    }

    // End of a run: save if accepted; the opening's end then ends the
    // library's cycle (releaseImGui).
    if (accepted)
        settings::saveGraphicsSettings(opening.settings);
}

} // namespace dialog
