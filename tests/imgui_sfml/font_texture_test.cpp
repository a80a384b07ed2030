// The program's context, the font atlas texture and the library's
// shutdown-and-restart between two openings of the settings dialog.
#include "dialog_like_frame.h"
#include "font_texture.h"
#include "imgui_context.h"
#include "temp_working_directory.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The pixels of a texture, as bytes R, G, B, A row by row.
std::vector<sf::Uint8> pixelsOf(const sf::Texture& texture)
{
    const sf::Image image = texture.copyToImage();
    const sf::Uint8* bytes = image.getPixelsPtr();
    const sf::Vector2u size = image.getSize();
    return std::vector<sf::Uint8>(bytes, bytes + std::size_t{size.x} * size.y * 4);
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One frame with a window of the given name at the given position, or at
// the position the library chooses (from its layout file, if any).
ImVec2 frameWithWindow(const char* name, const ImVec2* position)
{
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    if (position != nullptr)
        ImGui::SetNextWindowPos(*position, ImGuiCond_Always);
    ImGui::Begin(name);
    const ImVec2 shown = ImGui::GetWindowPos();
    ImGui::End();
    ImGui::Render();
    return shown;
}

TEST(ImGuiContext, IsCreatedOnceWithTheProgramsAtlasAndTheClassicLook)
{
    if (ImGui::GetCurrentContext() != nullptr)
        GTEST_SKIP() << "needs a process of its own, as ctest gives it";
    createImGuiContext();
    ImGuiContext* const context = ImGui::GetCurrentContext();
    ASSERT_NE(nullptr, context);
    ImFontAtlas* const atlas = ImGui::GetIO().Fonts;
    EXPECT_FALSE(context->FontAtlasOwnedByContext);
    EXPECT_FALSE(ImGui::GetStyle().AntiAliasedLinesUseTex);
    // No mouse is known yet, so nothing shows as hovered.
    EXPECT_LT(ImGui::GetIO().MousePos.x, 0);

    ImGuiStyle classic;
    ImGui::StyleColorsClassic(&classic);
    EXPECT_EQ(0, std::memcmp(classic.Colors, ImGui::GetStyle().Colors, sizeof classic.Colors));

    // What a caller changes survives later calls, which change nothing.
    ImGui::GetStyle().WindowRounding = 0;
    ImGui::GetStyle().Colors[ImGuiCol_Text] = ImVec4(0, 0, 0, 1);
    ImGui::GetIO().DisplaySize = ImVec2(530, 420);
    createImGuiContext();
    EXPECT_EQ(context, ImGui::GetCurrentContext());
    EXPECT_EQ(atlas, ImGui::GetIO().Fonts);
    EXPECT_EQ(0, ImGui::GetStyle().WindowRounding);
    EXPECT_EQ(0, ImGui::GetStyle().Colors[ImGuiCol_Text].x);
    EXPECT_EQ(530, ImGui::GetIO().DisplaySize.x);
}

TEST(FontTexture, IsTheAtlasRgbaBufferPixelForPixel)
{
    createImGuiContext();
    sf::Texture texture;
    createFontTexture(texture);

    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* rgba = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&rgba, &width, &height);
    ASSERT_EQ(1, atlas.Fonts.Size);
    ASSERT_NE(nullptr, rgba);
    ASSERT_EQ(sf::Vector2u(static_cast<unsigned>(width), static_cast<unsigned>(height)), texture.getSize());

    // The buffer's bytes are red, green, blue, alpha in memory, as SFML's.
    const std::vector<sf::Uint8> pixels = pixelsOf(texture);
    ASSERT_EQ(pixels.size(), std::size_t(width) * height * 4);
    EXPECT_EQ(0, std::memcmp(rgba, pixels.data(), pixels.size()));

    // The texel for solid fills is opaque white; every other pixel is white
    // with the glyph coverage as alpha (the default font is a pixel font,
    // so that coverage is 0 or 255).
    const sf::Image image = texture.copyToImage();
    const ImVec2 white = atlas.TexUvWhitePixel;
    EXPECT_EQ(sf::Color::White, image.getPixel(static_cast<unsigned>(white.x * width),
                                               static_cast<unsigned>(white.y * height)));
    int notWhite = 0;
    int covered = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x) {
            const sf::Color c = image.getPixel(x, y);
            notWhite += c != sf::Color(255, 255, 255, c.a);
            covered += c.a == 255;
        }
    EXPECT_EQ(0, notWhite);
    EXPECT_GT(covered, 1000) << "glyph pixels";
    releaseImGui();
}

TEST(ImGuiLifecycle, EveryOpeningGetsTheSameTextureAndOneFont)
{
    TempWorkingDirectory directory;
    std::vector<sf::Uint8> first;
    GraphicsSettings settings;
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening);
        sf::Texture texture;
        beginDialogLikeOpening(texture);
        ImFontAtlas* const atlas = ImGui::GetIO().Fonts;
        EXPECT_EQ(1, atlas->Fonts.Size);
        runDialogLikeFrame(settings);
        runDialogLikeFrame(settings);
        if (opening == 0)
            first = pixelsOf(texture);
        else
            EXPECT_EQ(first, pixelsOf(texture));

        releaseImGui();
        // The program's atlas is back in place, empty.
        EXPECT_EQ(atlas, ImGui::GetIO().Fonts);
        EXPECT_EQ(0, atlas->Fonts.Size);
        EXPECT_EQ(nullptr, atlas->TexPixelsRGBA32);
        EXPECT_EQ(nullptr, atlas->TexPixelsAlpha8);
    }
}

TEST(ImGuiLifecycle, LayoutFileIsWrittenOnlyWhenAFrameBegan)
{
    TempWorkingDirectory directory;
    const std::filesystem::path layoutFile = directory.path() / "imgui.ini";
    sf::Texture texture;

    // An opening whose window closed before its first frame.
    beginDialogLikeOpening(texture);
    releaseImGui();
    EXPECT_FALSE(std::filesystem::exists(layoutFile));

    // An opening with one frame writes the library's layout file.
    beginDialogLikeOpening(texture);
    GraphicsSettings settings;
    runDialogLikeFrame(settings);
    releaseImGui();
    ASSERT_TRUE(std::filesystem::exists(layoutFile));
    EXPECT_NE(std::string::npos, fileText(layoutFile).find("[Window][Settings]"));

    // And again without a frame: the file from before stays as it was.
    std::filesystem::remove(layoutFile);
    beginDialogLikeOpening(texture);
    releaseImGui();
    EXPECT_FALSE(std::filesystem::exists(layoutFile));
}

TEST(ImGuiLifecycle, NextOpeningReadsTheLayoutWrittenByTheLast)
{
    TempWorkingDirectory directory;
    sf::Texture texture;

    const ImVec2 placed(40, 50);
    beginDialogLikeOpening(texture);
    frameWithWindow("Probe", &placed);
    releaseImGui();

    // Unplaced, a new window would open at the library's default (60, 60).
    beginDialogLikeOpening(texture);
    const ImVec2 shown = frameWithWindow("Probe", nullptr);
    EXPECT_EQ(placed.x, shown.x);
    EXPECT_EQ(placed.y, shown.y);
    releaseImGui();
}

TEST(ImGuiLifecycle, InputAndStyleSurviveButPushedColoursDoNot)
{
    TempWorkingDirectory directory;
    sf::Texture texture;
    GraphicsSettings settings;

    beginDialogLikeOpening(texture);
    ImGui::GetIO().MousePos = ImVec2(123, 45);
    ImGui::GetIO().MouseDown[1] = true;
    ImGui::GetStyle().FrameRounding = 3;
    runDialogLikeFrame(settings);
    releaseImGui();

    EXPECT_EQ(123, ImGui::GetIO().MousePos.x);
    EXPECT_EQ(45, ImGui::GetIO().MousePos.y);
    EXPECT_TRUE(ImGui::GetIO().MouseDown[1]);
    EXPECT_EQ(530, ImGui::GetIO().DisplaySize.x);
    EXPECT_EQ(3, ImGui::GetStyle().FrameRounding);
    EXPECT_EQ(0, ImGui::GetStyle().WindowRounding);
    EXPECT_EQ(0, ImGui::GetCurrentContext()->ColorStack.Size);

    // The next opening pushes its six colours again and has six, not twelve.
    ImGui::GetIO().MouseDown[1] = false;
    beginDialogLikeOpening(texture);
    runDialogLikeFrame(settings);
    EXPECT_EQ(6, ImGui::GetCurrentContext()->ColorStack.Size);
    releaseImGui();
}

TEST(ImGuiLifecycle, ClosingWithAListOpenLeavesNoListInTheNextOpening)
{
    TempWorkingDirectory directory;
    sf::Texture texture;
    GraphicsSettings settings;
    const auto ignore = [](ImDrawData&) {};

    // The dialog closes (say by its title bar's close box) while a list is
    // open: the list's window is freed with the others.
    beginDialogLikeOpening(texture);
    runMouseSteps(settings, {{}, {}}, ignore);
    const DialogLikeLayout layout = runDialogLikeFrame(settings).layout;
    std::vector<MouseStep> steps = openListAndChoose(layout.aspectRatio);
    runMouseSteps(settings, {steps.begin(), steps.begin() + 4}, ignore);
    ASSERT_TRUE(isDropDownOpen());
    releaseImGui();
    EXPECT_FALSE(isDropDownOpen());

    // The next opening starts with no list open, and its lists work.
    beginDialogLikeOpening(texture);
    runMouseSteps(settings, {{}, {}}, ignore);
    EXPECT_FALSE(isDropDownOpen());
    const int before = settings.aspectRatio;
    bool opened = false;
    runMouseSteps(settings, steps, [&](ImDrawData&) { opened = opened || isDropDownOpen(); });
    EXPECT_TRUE(opened);
    EXPECT_NE(before, settings.aspectRatio);
    releaseImGui();
}

} // namespace
