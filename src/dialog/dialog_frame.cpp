// The start of a settings dialog opening, its frame and its end.
#include "dialog/dialog_frame.h"

#include "dialog/dialog_constants.h"
#include "imgui_sfml/imgui_sfml.h"
#include "settings/resolution_catalogue.h"
#include "sfml_layer/events.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <imgui.h>

// By name: the opening's record is its member `settings`, which would stand
// beside the settings namespace in one expression otherwise.
using settings::loadGraphicsSettings;
using settings::loadResolutionCatalogue;

namespace dialog {

FrameEvents::FrameEvents(sf::Window& window) : window(&window) {}

FrameEvents::FrameEvents(std::span<const sf::Event> events) : events(events) {}

std::optional<sf::Event> FrameEvents::next()
{
    if (closed)
        return std::nullopt;
    if (window != nullptr)
        return sfml_layer::pollEvent(*window);
    if (events.empty())
        return std::nullopt;
    const sf::Event event = events.front();
    events = events.subspan(1);
    return event;
}

void FrameEvents::translate(const sf::Event& event) const
{
    if (window != nullptr)
        imgui_sfml::translateEvent(event, *window);
    else
        imgui_sfml::translateEvent(event);
}

void FrameEvents::close()
{
    closed = true;
    if (window != nullptr)
        window->close();
}

FrameCanvas::FrameCanvas(sf::RenderWindow& window) : target(&window) {}

FrameCanvas::FrameCanvas(sf::RenderTexture& texture) : target(&texture) {}

void FrameCanvas::clear(const sf::Color& colour) const
{
    if (const auto* window = std::get_if<sf::RenderWindow*>(&target))
        (*window)->clear(colour);
    else if (const auto* texture = std::get_if<sf::RenderTexture*>(&target))
        (*texture)->clear(colour);
}

void FrameCanvas::draw(ImDrawData* drawData, const sf::Texture& fontTexture) const
{
    if (const auto* window = std::get_if<sf::RenderWindow*>(&target))
        imgui_sfml::renderDrawData(drawData, **window, fontTexture);
    else if (const auto* texture = std::get_if<sf::RenderTexture*>(&target))
        imgui_sfml::renderDrawData(drawData, **texture, fontTexture);
}

void FrameCanvas::present() const
{
    if (const auto* window = std::get_if<sf::RenderWindow*>(&target))
        (*window)->display();
    else if (const auto* texture = std::get_if<sf::RenderTexture*>(&target))
        (*texture)->display();
}

DialogOpening::DialogOpening()
{
    // The library's context, and the display size: the window's, fixed.
    imgui_sfml::createImGuiContext();
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(dialogWidth), static_cast<float>(dialogHeight));

    // The record as stored, the resolution lists, the font and the look.
    settings = loadGraphicsSettings();
    loadResolutionCatalogue();
    imgui_sfml::createFontTexture(texture);
    applyDialogStyle();
}

DialogOpening::~DialogOpening() { imgui_sfml::releaseImGui(); }

FrameReport DialogOpening::frame(FrameEvents events, FrameCanvas canvas, ControlObserver observer,
                                 void* observerContext)
{
    FrameReport report;

    // Frame time, then the library's frame with the input gathered since
    // the last one.
    ImGui::GetIO().DeltaTime = frameClock.restart().asSeconds();
    imgui_sfml::newFrame();
    canvas.clear(dialogClearColour);

    // Events reach the library's input state for the next frame. A close
    // request closes the source and does nothing else; the frame goes on.
    while (const std::optional<sf::Event> event = events.next()) {
        if (sfml_layer::readEvent(*event).kind == sfml_layer::EventKind::closed) {
            events.close();
            report.closed = true;
        } else {
            events.translate(*event);
        }
    }

    // The "Settings" window, pinned to the top-left corner; Accept and
    // Cancel close the source.
    beginSettingsWindow();
    report.clicks = submitSettingsControls(settings, observer, observerContext);
    if (report.clicks.accept || report.clicks.cancel) {
        events.close();
        report.closed = true;
    }
    ImGui::End();

    // Draw the library's output and present it (nothing shows on a window
    // closed in this frame).
    ImGui::Render();
    canvas.draw(ImGui::GetDrawData(), texture);
    canvas.present();
    return report;
}

} // namespace dialog
