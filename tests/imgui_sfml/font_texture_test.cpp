// The program's context, the font atlas texture and the library's
// shutdown-and-restart between two uses of the library (two openings of the
// settings dialog, in the program), with frames of plain library calls.
#include "files.h"
#include "imgui_sfml/imgui_sfml.h"
#include "plain_frame.h"
#include "sfml_events.h"
#include "imgui_release.h"
#include "sfml_graphics.h"
#include "system_tools.h"
#include "temporary_working_directory.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using namespace testsupport;
using imgui_sfml::createFontTexture;
using imgui_sfml::createImGuiContext;
using imgui_sfml::releaseImGui;

// The colours of the atlas's pixels that no glyph covers, which the renderer
// never shows: transparent white up to 1.91; from 1.92 on the atlas is
// transparent black, and the glyph boxes on it transparent white.
bool isAtlasBackground(sf::Color colour)
{
    return colour == sf::Color(255, 255, 255, 0)
           || (imguiRelease.atlasBackgroundIsBlack && colour == sf::Color(0, 0, 0, 0));
}

// The pixels of a texture, as bytes R, G, B, A row by row.
std::vector<std::uint8_t> pixelsOf(const sf::Texture& texture)
{
    const sf::Image image = texture.copyToImage();
    const std::uint8_t* bytes = image.getPixelsPtr();
    const sf::Vector2u size = image.getSize();
    return std::vector<std::uint8_t>(bytes, bytes + std::size_t{size.x} * size.y * 4);
}

// One frame with a window of the given name at the given position, or at
// the position the library chooses (from its layout file, if any).
ImVec2 frameWithWindow(const char* name, const ImVec2* position)
{
    ImVec2 shown;
    runPlainFrame([&] {
        if (position != nullptr)
            ImGui::SetNextWindowPos(*position, ImGuiCond_Always);
        ImGui::Begin(name);
        shown = ImGui::GetWindowPos();
        ImGui::End();
    });
    return shown;
}

// The style colours a use of the library pushes at its start (three, and
// never popped, as the dialog does with its own six).
void pushUseColours()
{
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 1));
    ImGui::PushStyleColor(ImGuiCol_TitleBg, ImVec4(0.5f, 0.5f, 0.5f, 1));
}

TEST(ImGuiContext, IsCreatedOnceWithTheProgramsAtlasAndTheClassicLook)
{
    if (ImGui::GetCurrentContext() != nullptr)
        GTEST_SKIP() << "needs a process of its own, as ctest gives it";
    createImGuiContext();
    ImGuiContext* const context = ImGui::GetCurrentContext();
    ASSERT_NE(nullptr, context);
    ImFontAtlas* const atlas = ImGui::GetIO().Fonts;
    EXPECT_FALSE(contextOwnsAtlas());
    EXPECT_FALSE(ImGui::GetStyle().AntiAliasedLinesUseTex);
    EXPECT_STREQ("quorvel_sfml", ImGui::GetIO().BackendPlatformName);
    EXPECT_STREQ("quorvel_sfml_triangles", ImGui::GetIO().BackendRendererName);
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
    const std::vector<std::uint8_t> pixels = pixelsOf(texture);
    ASSERT_EQ(pixels.size(), std::size_t(width) * height * 4);
    EXPECT_EQ(0, std::memcmp(rgba, pixels.data(), pixels.size()));

    // The texel for solid fills is opaque white; every other pixel is white
    // with the glyph coverage as alpha (the default font is a pixel font,
    // so that coverage is 0 or 255), or, where nothing covers it, the
    // atlas's background.
    const sf::Image image = texture.copyToImage();
    const ImVec2 white = atlas.TexUvWhitePixel;
    EXPECT_EQ(sf::Color::White, testsupport::pixelAt(image, {static_cast<unsigned>(white.x * width),
                                                             static_cast<unsigned>(white.y * height)}));
    int strays = 0;
    int covered = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x) {
            const sf::Color c = testsupport::pixelAt(image, {x, y});
            strays += c.a == 0 ? !isAtlasBackground(c) : c != sf::Color(255, 255, 255, c.a);
            covered += c.a == 255;
        }
    EXPECT_EQ(0, strays);
    EXPECT_GT(covered, 1000) << "glyph pixels";
    releaseImGui();
}

TEST(ImGuiLifecycle, EveryUseGetsTheSameTextureAndOneFont)
{
    TemporaryWorkingDirectory directory;
    std::vector<std::uint8_t> first;
    int chosen = 0;
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(testing::Message() << "use " << use);
        sf::Texture texture;
        beginPlainUse(texture);
        ImFontAtlas* const atlas = ImGui::GetIO().Fonts;
        void* const handOver = ImGui::GetIO().BackendPlatformUserData;
        EXPECT_EQ(1, atlas->Fonts.Size);
        runPlainFrame([&] { listWindow(chosen); });
        runPlainFrame([&] { listWindow(chosen); });
        if (use == 0)
            first = pixelsOf(texture);
        else
            EXPECT_EQ(first, pixelsOf(texture));

        releaseImGui();
        // The program's atlas is back in place, empty.
        EXPECT_EQ(atlas, ImGui::GetIO().Fonts);
        EXPECT_EQ(0, atlas->Fonts.Size);
        EXPECT_FALSE(atlasHoldsPixels(*atlas));
        // So is the bridge's backend record, which the shutdown wants out of
        // the IO record.
        EXPECT_NE(nullptr, handOver);
        EXPECT_EQ(handOver, ImGui::GetIO().BackendPlatformUserData);
        EXPECT_EQ(nullptr, ImGui::GetIO().BackendRendererUserData);
        EXPECT_STREQ("quorvel_sfml", ImGui::GetIO().BackendPlatformName);
        EXPECT_STREQ("quorvel_sfml_triangles", ImGui::GetIO().BackendRendererName);
    }
}

TEST(ImGuiLifecycle, LayoutFileIsWrittenOnlyWhenAFrameBegan)
{
    TemporaryWorkingDirectory directory;
    const std::filesystem::path layoutFile = directory.path() / "imgui.ini";
    sf::Texture texture;
    int chosen = 0;

    // A use that ended before its first frame (the dialog's window closed
    // before its loop).
    beginPlainUse(texture);
    releaseImGui();
    EXPECT_FALSE(std::filesystem::exists(layoutFile));

    // A use with one frame writes the library's layout file.
    beginPlainUse(texture);
    runPlainFrame([&] { listWindow(chosen); });
    releaseImGui();
    ASSERT_TRUE(std::filesystem::exists(layoutFile));
    EXPECT_NE(std::string::npos, readBytes(layoutFile).value_or("").find("[Window][Lists]"));

    // And again without a frame: the file from before stays as it was.
    std::filesystem::remove(layoutFile);
    beginPlainUse(texture);
    releaseImGui();
    EXPECT_FALSE(std::filesystem::exists(layoutFile));
}

TEST(ImGuiLifecycle, NextUseReadsTheLayoutWrittenByTheLast)
{
    TemporaryWorkingDirectory directory;
    sf::Texture texture;

    const ImVec2 placed(40, 50);
    beginPlainUse(texture);
    frameWithWindow("Probe", &placed);
    releaseImGui();

    // Unplaced, a new window would open at the library's default (60, 60).
    beginPlainUse(texture);
    const ImVec2 shown = frameWithWindow("Probe", nullptr);
    EXPECT_EQ(placed.x, shown.x);
    EXPECT_EQ(placed.y, shown.y);
    releaseImGui();
}

TEST(ImGuiLifecycle, StyleSurvivesButInputAndPushedColoursDoNot)
{
    TemporaryWorkingDirectory directory;
    sf::Texture texture;
    int chosen = 0;

    // The pointer moved, the right button and Ctrl pressed in the use's first
    // frame, seen by its second; the use ends with them held.
    beginPlainUse(texture);
    pushUseColours();
    ImGui::GetStyle().FrameRounding = 3;
    const std::vector<sf::Event> events{
        moveEvent(123, 45), buttonEvent(pressed, sf::Mouse::Button::Right),
        keyEvent(EventKind::keyPressed, sf::Keyboard::Key::LControl, false, false, false)};
    runPlainFrame([&] { listWindow(chosen); }, events);
    runPlainFrame([&] { listWindow(chosen); });
    for (int more = 0; more < 8 && inputPending(); ++more)
        runPlainFrame([&] { listWindow(chosen); });
    ASSERT_TRUE(ImGui::GetIO().MouseDown[1]);
    ASSERT_TRUE(ImGui::GetIO().KeyCtrl);
    releaseImGui();

    EXPECT_EQ(static_cast<float>(plainDisplayWidth), ImGui::GetIO().DisplaySize.x);
    EXPECT_EQ(3, ImGui::GetStyle().FrameRounding);
    EXPECT_EQ(0, ImGui::GetCurrentContext()->ColorStack.Size);

    // The next use pushes its colours again and has three, not six; its first
    // frame has no button or modifier held and does not know the pointer.
    beginPlainUse(texture);
    pushUseColours();
    runPlainFrame([&] { listWindow(chosen); });
    EXPECT_EQ(3, ImGui::GetCurrentContext()->ColorStack.Size);
    EXPECT_FALSE(ImGui::GetIO().MouseDown[1]);
    EXPECT_FALSE(ImGui::GetIO().KeyCtrl);
    EXPECT_FALSE(ImGui::IsMousePosValid());
    releaseImGui();
    ImGui::GetStyle().FrameRounding = 0;
}

TEST(ImGuiLifecycle, TheIoRecordsSettingsSurviveEveryUse)
{
    TemporaryWorkingDirectory directory;
    sf::Texture texture;
    int chosen = 0;
    beginPlainUse(texture);
    const ImGuiIO defaults; // a record as the library makes it

    // A use that sets what a program may set up once.
    static const char layoutFile[] = "layout.ini";
    ImGuiIO& io = ImGui::GetIO(); // this use's record, gone after releaseImGui
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    io.IniFilename = layoutFile;
    io.IniSavingRate = 1.5f;
    io.UserData = &chosen;
    io.MouseDoubleClickTime = 0.45f;
    io.MouseDragThreshold = 9.0f;
    io.KeyRepeatDelay = 0.4f;
    io.KeyRepeatRate = 0.06f;
    runPlainFrame([&] { listWindow(chosen); });
    releaseImGui();

    // The next use has them all; the layout went to the file named.
    const ImGuiIO& next = ImGui::GetIO();
    EXPECT_TRUE(next.ConfigFlags & ImGuiConfigFlags_NoMouseCursorChange);
    EXPECT_STREQ(layoutFile, next.IniFilename);
    EXPECT_TRUE(std::filesystem::exists(directory.path() / layoutFile));
    EXPECT_EQ(1.5f, next.IniSavingRate);
    EXPECT_EQ(&chosen, next.UserData);
    EXPECT_EQ(0.45f, next.MouseDoubleClickTime);
    EXPECT_EQ(9.0f, next.MouseDragThreshold);
    EXPECT_EQ(0.4f, next.KeyRepeatDelay);
    EXPECT_EQ(0.06f, next.KeyRepeatRate);
    EXPECT_STREQ("quorvel_sfml", next.BackendPlatformName);

    // Back to the defaults for whatever runs next in this process (in the
    // record of the context now current: the last one is gone).
    ImGuiIO& current = ImGui::GetIO();
    current.ConfigFlags = defaults.ConfigFlags;
    current.IniFilename = defaults.IniFilename;
    current.IniSavingRate = defaults.IniSavingRate;
    current.UserData = defaults.UserData;
    current.MouseDoubleClickTime = defaults.MouseDoubleClickTime;
    current.MouseDragThreshold = defaults.MouseDragThreshold;
    current.KeyRepeatDelay = defaults.KeyRepeatDelay;
    current.KeyRepeatRate = defaults.KeyRepeatRate;
}

TEST(ImGuiLifecycle, EndingWithAListOpenLeavesNoListInTheNextUse)
{
    TemporaryWorkingDirectory directory;
    sf::Texture texture;
    int chosen = 0;
    ControlRect list;
    const auto frame = [&](const std::vector<sf::Event>& events = {}) {
        runPlainFrame([&] { list = listWindow(chosen); }, events);
    };
    // Clicks at `point`: the library sees each frame's events in the next
    // one, and the release in a frame without a move.
    const auto click = [&](sf::Vector2i point) {
        frame({moveEvent(point.x, point.y)});
        frame({buttonEvent(pressed)});
        frame({buttonEvent(released)});
        frame();
        frame();
    };
    // Clicks the list's control and then its fourth row.
    const auto openAndChoose = [&] {
        click(list.pressPoint());
        const bool opened = isDropDownOpen();
        if (const auto row = openListRow(3))
            click(*row);
        return opened;
    };

    // The use ends (the dialog by its title bar's close box, say) while a
    // list is open: the list's window is freed with the others.
    beginPlainUse(texture);
    frame();
    frame();
    click(list.pressPoint());
    ASSERT_TRUE(isDropDownOpen());
    releaseImGui();
    EXPECT_FALSE(isDropDownOpen());

    // The next use starts with no list open, and its lists work.
    beginPlainUse(texture);
    frame();
    frame();
    EXPECT_FALSE(isDropDownOpen());
    EXPECT_TRUE(openAndChoose());
    EXPECT_FALSE(isDropDownOpen());
    EXPECT_EQ(3, chosen);
    releaseImGui();
}

// Misuse stops at an assertion that names it (where assertions are on: the
// sanitizer build is a debug build).
struct MisuseCase {
    const char* name;
    void (*misuse)();
    const char* message;
};

TEST(BridgeMisuse, StopsWithAMessage)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const MisuseCase cases[] = {
        {"a second font texture without releaseImGui between",
         [] {
             sf::Texture texture;
             createImGuiContext();
             createFontTexture(texture);
             createFontTexture(texture);
         },
         "createFontTexture: the atlas already holds a font"},
        {"releaseImGui without a context",
         [] {
             ImGui::SetCurrentContext(nullptr);
             releaseImGui();
         },
         "releaseImGui: no ImGui context"},
    };
    for (const MisuseCase& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_DEATH(item.misuse(), item.message);
    }
#endif
}

// Xlib ends the program with exit(1) when its display connection breaks, and
// that can come in the middle of a frame, while the frame holds the font
// atlas locked: the program still ends with that status, not with an abort
// in the teardown of its static objects.
TEST(ProgramEnd, ExitInTheMiddleOfAFrameEndsWithItsStatus)
{
    if (testSystem != System::posix)
        GTEST_SKIP() << "Xlib's exit on a broken display: X11 only";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            sf::Texture fontTexture;
            beginPlainUse(fontTexture);
            runPlainFrame([] {
                if (ImGui::GetIO().Fonts->Locked)
                    std::exit(1);
            });
            std::exit(2);
        },
        testing::ExitedWithCode(1), "");
}

} // namespace
