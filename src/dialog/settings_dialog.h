// The "Game Settings" window: a modal dialog in which the player edits the
// graphics settings with Dear ImGui controls drawn through SFML.
#pragma once

#include <SFML/Graphics/RenderWindow.hpp>

namespace dialog {

/// A 530 x 420 titled window with a close box. Construct it with the window
/// that opens it, call run() once, then destroy it.
class SettingsDialog {
public:
    /// Opens the dialog's window with its frame (title bar and borders)
    /// centred on the desktop; loads nothing yet.
    explicit SettingsDialog(sf::RenderWindow* parent);

    /// Shows the dialog until its window closes (Accept, Cancel or the close
    /// box), saves the settings if the player accepted, and shuts the GUI
    /// library down. Returns at once, after the shutdown, when the window is
    /// not open.
    void run();

    sf::RenderWindow window;        ///< the dialog's own window
    sf::RenderWindow* parentWindow; ///< the window that opened the dialog; not owned
};

} // namespace dialog
