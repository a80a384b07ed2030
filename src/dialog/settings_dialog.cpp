// The settings dialog's window and its frame loop.
#include "settings_dialog.h"

#include "draw_renderer.h"
#include "font_texture.h"
#include "graphics_settings.h"
#include "imgui_context.h"
#include "input_translation.h"
#include "resolution_catalogue.h"
#include "settings_controls.h"
#include "window_placement.h"

#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>
#include <imgui.h>

namespace {

constexpr unsigned int dialogWidth = 530;
constexpr unsigned int dialogHeight = 420;

// The dialog's background, seen around and behind the controls.
const sf::Color clearColour(240, 240, 240, 255);

} // namespace

SettingsDialog::SettingsDialog(sf::RenderWindow* parent)
    : window(sf::VideoMode(dialogWidth, dialogHeight, 32), "Game Settings",
             sf::Style::Titlebar | sf::Style::Close, sf::ContextSettings())
    , parentWindow(parent)
{
    centreOnDesktop(window);
}

void SettingsDialog::run()
{
    // Start of a run: the library's context, clock and display size.
    createImGuiContext();
    sf::Clock frameClock;
    sf::Texture fontTexture;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(dialogWidth), static_cast<float>(dialogHeight));

    // The record as stored, the resolution lists, the font and the look.
    GraphicsSettings settings;
    bool accepted = false;
    settings = loadGraphicsSettings();
    loadResolutionCatalogue();
    createFontTexture(fontTexture);
    applyDialogStyle();

    while (window.isOpen()) {
        // Frame time, then the library's frame with the input gathered
        // since the last one.
        io.DeltaTime = frameClock.restart().asSeconds();
        inputBeforeNewFrame();
        ImGui::NewFrame();
        inputAfterNewFrame();
        window.clear(clearColour);

        // Events reach the library's input state for the next frame.
        sf::Event event;
        while (window.pollEvent(event)) {
            if (event.type == sf::Event::Closed)
                window.close();
            else
                translateEvent(event, window);
        }

        // The "Settings" window, pinned to the top-left corner.
        beginSettingsWindow();
        const ControlClicks clicks = submitSettingsControls(settings);
        if (clicks.accept) {
            accepted = true;
            window.close();
        }
        if (clicks.cancel)
            window.close();
        ImGui::End();

        // Draw the library's output and present it.
        ImGui::Render();
        renderDrawData(ImGui::GetDrawData(), window, fontTexture);
        window.display();
    }

    // End of a run: save if accepted, then end the library's cycle.
    if (accepted)
        saveGraphicsSettings(settings);
    releaseImGui();
}
