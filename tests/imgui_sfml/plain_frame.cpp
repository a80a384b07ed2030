// Plain library frames through the bridge, for the bridge's tests.
#include "plain_frame.h"

#include "imgui_release.h"
#include "imgui_sfml/imgui_sfml.h"

#include <imgui.h>

#include <array>
#include <string>

// The context has to come first, because both ImGui::GetIO and the font texture work on it. The
// caller keeps the texture alive while frames are made and ends the use with releaseImGui.
void beginPlainUse(sf::Texture& fontTexture)
{
    imgui_sfml::createImGuiContext();
    ImGui::GetIO().DisplaySize =
        ImVec2(static_cast<float>(plainDisplayWidth), static_cast<float>(plainDisplayHeight));
    imgui_sfml::createFontTexture(fontTexture);
}

void runPlainFrame(const std::function<void()>& widgets, std::span<const sf::Event> events)
{
    // A fixed step of 1/60 s keeps frames independent of how fast the test runs.
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    imgui_sfml::newFrame();
    for (const sf::Event& event : events)
        imgui_sfml::translateEvent(event);
    // Calling an empty std::function would throw, so a frame without widgets skips this.
    if (widgets)
        widgets();
    ImGui::Render();
}

bool inputPending() { return testsupport::inputQueued(); }

testsupport::ControlRect listWindow(int& chosen, int itemCount)
{
    // The item texts, made once.
    static const std::array<std::string, 32> texts = [] {
        std::array<std::string, 32> rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = "Row " + std::to_string(i);
        return rows;
    }();
    // The pointers lead into the strings of texts, so both arrays are static and texts is filled
    // first.
    static const std::array<const char*, 32> items = [] {
        std::array<const char*, 32> pointers{};
        for (std::size_t i = 0; i < pointers.size(); ++i)
            pointers[i] = texts[i].c_str();
        return pointers;
    }();
    IM_ASSERT(itemCount >= 0 && itemCount <= static_cast<int>(items.size()) && "listWindow: 0 to 32 items");

    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::Begin("Lists", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove);
    ImGui::Combo("List", &chosen, items.data(), itemCount, 7);
    // Read before End, while the combo is still the last item submitted.
    const testsupport::ControlRect list = testsupport::lastItemRect();
    ImGui::End();
    return list;
}
