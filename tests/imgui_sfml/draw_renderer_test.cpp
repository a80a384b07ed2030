// renderDrawData: draw lists into an off-screen SFML target, read back pixel
// by pixel; and the texture-rectangle rule on its own.
#include "draw_data_lists.h"
#include "imgui_sfml/imgui_sfml.h"
#include "plain_frame.h"
#include "sfml_graphics.h"
#include "temporary_working_directory.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using namespace testsupport;
using imgui_sfml::renderDrawData;
using imgui_sfml::textureRectOf;

struct TextureRectCase {
    const char* name;
    float minU, maxU, minV, maxV;
    sf::Vector2u size;
    sf::IntRect expected;
};

TEST(TextureRectOf, TruncatesEdgesAndSpans)
{
    const TextureRectCase cases[] = {
        // Width from the span 9.75, not from the edges 10 and 20.
        {"u spans texels 10.75 to 20.5", 10.75f / 512, 20.5f / 512, 0, 0, {512, 64}, {{10, 0}, {9, 0}}},
        // Height likewise: 7.75 high, truncated edges 1 and 9.
        {"v spans texels 1.5 to 9.25", 0, 0, 1.5f / 64, 9.25f / 64, {512, 64}, {{0, 1}, {0, 7}}},
        // A solid fill: one point, an empty rectangle at the truncated texel.
        {"three equal coordinates", 0.3f, 0.3f, 0.7f, 0.7f, {512, 64}, {{153, 44}, {0, 0}}},
        {"a whole glyph box", 8.0f / 512, 15.0f / 512, 16.0f / 64, 29.0f / 64, {512, 64}, {{8, 16}, {7, 13}}},
        {"the whole texture", 0, 1, 0, 1, {512, 64}, {{0, 0}, {512, 64}}},
    };
    for (const TextureRectCase& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(item.expected, textureRectOf(item.minU, item.maxU, item.minV, item.maxV, item.size));
    }
}

constexpr int cellSize = 16;
constexpr unsigned targetSize = 64;

/// A draw list made by hand, one triangle per 16 x 16 cell of the target.
struct HandList {
    ImDrawList list{nullptr};

    /// Adds the vertices of a triangle over the upper-left half of `cell`
    /// (cells count row by row, four per row), coloured by its third vertex,
    /// and returns the index of its first vertex. All three texture
    /// coordinates are `uv`.
    ImDrawIdx addTriangleVertices(int cell, ImU32 thirdColour, ImVec2 uv = ImVec2(0.5f, 0.5f),
                                  ImU32 otherColour = IM_COL32(1, 2, 3, 255))
    {
        const float x = static_cast<float>(cell % 4 * cellSize);
        const float y = static_cast<float>(cell / 4 * cellSize);
        const auto first = static_cast<ImDrawIdx>(list.VtxBuffer.Size);
        list.VtxBuffer.push_back(ImDrawVert{ImVec2(x, y), uv, otherColour});
        list.VtxBuffer.push_back(ImDrawVert{ImVec2(x + cellSize, y), uv, otherColour});
        list.VtxBuffer.push_back(ImDrawVert{ImVec2(x, y + cellSize), uv, thirdColour});
        return first;
    }

    /// Appends the three indices of the triangle whose vertices start at `first`.
    void addIndices(ImDrawIdx first)
    {
        for (ImDrawIdx i = 0; i < 3; ++i)
            list.IdxBuffer.push_back(static_cast<ImDrawIdx>(first + i));
    }

    /// Appends a command of `elemCount` indices.
    ImDrawCmd& addCommand(unsigned int elemCount)
    {
        ImDrawCmd command;
        command.ElemCount = elemCount;
        list.CmdBuffer.push_back(command);
        return list.CmdBuffer.back();
    }

    /// One triangle in `cell` with its own command.
    void addTriangle(int cell, ImU32 colour)
    {
        addIndices(addTriangleVertices(cell, colour));
        addCommand(3);
    }
};

/// Draw data over the given lists.
struct HandDrawData {
    std::vector<ImDrawList*> lists;
    ImDrawData data;

    explicit HandDrawData(std::initializer_list<HandList*> hand)
    {
        for (HandList* item : hand)
            lists.push_back(&item->list);
        data.Valid = true;
        setDrawLists(data, lists);
    }
};

// Where each cell is sampled: well inside its triangle.
sf::Color cellColour(const sf::Image& image, int cell)
{
    return testsupport::pixelAt(image, {static_cast<unsigned>(cell % 4 * cellSize + 4),
                                        static_cast<unsigned>(cell / 4 * cellSize + 4)});
}

sf::Color colourOf(ImU32 colour)
{
    return sf::Color(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, 255);
}

// A 64 x 64 off-screen target, cleared to black, and textures to draw with.
class DrawRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::resizeTarget(target, {targetSize, targetSize}));
        ASSERT_TRUE(whiteTexture.loadFromImage(testsupport::filledImage({4, 4}, sf::Color::White)));
    }

    /// Clears, draws `drawData` with `texture` and reads the target back.
    sf::Image render(ImDrawData* drawData, const sf::Texture& texture)
    {
        target.clear(background);
        renderDrawData(drawData, target, texture);
        target.display();
        return target.getTexture().copyToImage();
    }
    sf::Image render(ImDrawData* drawData) { return render(drawData, whiteTexture); }

    const sf::Color background = sf::Color::Black;
    sf::RenderTexture target;
    sf::Texture whiteTexture;
};

TEST_F(DrawRendererTest, NothingToDrawLeavesTheTargetAlone)
{
    const sf::Image cleared = render(nullptr);
    EXPECT_EQ(background, testsupport::pixelAt(cleared, {0, 0}));

    HandDrawData empty({});
    const sf::Image afterEmpty = render(&empty.data);
    for (int cell = 0; cell < 16; ++cell)
        EXPECT_EQ(background, cellColour(afterEmpty, cell));
}

TEST_F(DrawRendererTest, ThirdVertexColoursTheTriangleOpaquely)
{
    // Bytes from the lowest: red, green, blue, alpha.
    const ImU32 cases[] = {0x80FF8040, 0x00FF8040, 0xFF102030};
    HandList hand;
    for (int cell = 0; cell < 3; ++cell)
        hand.addTriangle(cell, cases[cell]);
    HandDrawData drawData({&hand});

    const sf::Image image = render(&drawData.data);
    EXPECT_EQ(sf::Color(64, 128, 255), cellColour(image, 0));
    EXPECT_EQ(sf::Color(64, 128, 255), cellColour(image, 1)); // alpha 0 too
    EXPECT_EQ(sf::Color(48, 32, 16), cellColour(image, 2));
    EXPECT_EQ(background, cellColour(image, 3));
}

TEST_F(DrawRendererTest, CommandsConsumeTheIndexArrayInTurn)
{
    constexpr ImU32 a = IM_COL32(200, 0, 0, 255), b = IM_COL32(0, 200, 0, 255), c = IM_COL32(0, 0, 200, 255);
    constexpr ImU32 d = IM_COL32(200, 200, 0, 255), e = IM_COL32(0, 200, 200, 255);

    // Vertices stored D, C, B, A; the indices pick A, B, C, D in that order.
    HandList first;
    const ImDrawIdx vd = first.addTriangleVertices(3, d);
    const ImDrawIdx vc = first.addTriangleVertices(2, c);
    const ImDrawIdx vb = first.addTriangleVertices(1, b);
    const ImDrawIdx va = first.addTriangleVertices(0, a);
    for (const ImDrawIdx v : {va, vb, vc, vd})
        first.addIndices(v);
    // 6, 0 and 3 elements: A and B, nothing, C. D's indices are never reached.
    first.addCommand(6);
    first.addCommand(0);
    first.addCommand(3);

    // A second list starts at its own first index and uses its own vertices.
    HandList second;
    second.addTriangle(5, e);

    HandDrawData drawData({&first, &second});
    const sf::Image image = render(&drawData.data);
    EXPECT_EQ(colourOf(a), cellColour(image, 0));
    EXPECT_EQ(colourOf(b), cellColour(image, 1));
    EXPECT_EQ(colourOf(c), cellColour(image, 2));
    EXPECT_EQ(background, cellColour(image, 3));
    EXPECT_EQ(colourOf(e), cellColour(image, 5));
}

TEST_F(DrawRendererTest, LaterTrianglesCoverEarlierOnes)
{
    constexpr ImU32 red = IM_COL32(255, 0, 0, 255), green = IM_COL32(0, 255, 0, 255),
                    blue = IM_COL32(0, 0, 255, 255);
    // Within a list by command order, across lists by list order.
    HandList first;
    first.addTriangle(0, red);
    first.addTriangle(0, green);
    first.addTriangle(1, red);
    HandList second;
    second.addTriangle(1, blue);

    HandDrawData drawData({&first, &second});
    const sf::Image image = render(&drawData.data);
    EXPECT_EQ(sf::Color::Green, cellColour(image, 0));
    EXPECT_EQ(sf::Color::Blue, cellColour(image, 1));
}

bool callbackCalled = false;
void recordCall(const ImDrawList*, const ImDrawCmd*) { callbackCalled = true; }

TEST_F(DrawRendererTest, ClipRectTextureIdAndCallbackAreIgnored)
{
    constexpr ImU32 colour = IM_COL32(10, 250, 90, 255);
    HandList hand;
    hand.addIndices(hand.addTriangleVertices(10, colour));
    ImDrawCmd& command = hand.addCommand(3);
    // The triangle lies wholly outside its clip rectangle.
    command.ClipRect = ImVec4(0, 0, 8, 8);
    setTextureId(command, 0x1234);
    command.UserCallback = recordCall;

    HandDrawData drawData({&hand});
    callbackCalled = false;
    const sf::Image image = render(&drawData.data);
    EXPECT_EQ(colourOf(colour), cellColour(image, 10));
    EXPECT_FALSE(callbackCalled);
}

TEST_F(DrawRendererTest, GlyphQuadShowsItsTexelsInPlace)
{
    // A 4 x 4 texture of distinct texels; one is half transparent.
    sf::Image image = testsupport::filledImage({4, 4}, sf::Color::Black);
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x)
            testsupport::setPixelAt(image, {x, y},
                                    sf::Color(static_cast<std::uint8_t>(40 + 60 * x),
                                              static_cast<std::uint8_t>(40 + 60 * y), 100));
    testsupport::setPixelAt(image, {2, 1}, sf::Color(200, 100, 50, 128));
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromImage(image));

    // The texels x 1 to 3, y 0 to 3 on the 16 x 24 rectangle at (8, 8), 8 px
    // per texel, as the library emits a quad: corners tl, tr, br, bl,
    // triangles (tl, tr, br) and (tl, br, bl), white.
    HandList hand;
    const ImU32 white = IM_COL32_WHITE;
    hand.list.VtxBuffer.push_back(ImDrawVert{ImVec2(8, 8), ImVec2(0.25f, 0), white});
    hand.list.VtxBuffer.push_back(ImDrawVert{ImVec2(24, 8), ImVec2(0.75f, 0), white});
    hand.list.VtxBuffer.push_back(ImDrawVert{ImVec2(24, 32), ImVec2(0.75f, 0.75f), white});
    hand.list.VtxBuffer.push_back(ImDrawVert{ImVec2(8, 32), ImVec2(0.25f, 0.75f), white});
    for (const ImDrawIdx index : {0, 1, 2, 0, 2, 3})
        hand.list.IdxBuffer.push_back(index);
    hand.addCommand(6);
    HandDrawData drawData({&hand});

    const sf::Image shown = render(&drawData.data, texture);
    struct Sample {
        unsigned x, y;   // pixel of the target
        unsigned tx, ty; // texel expected there
    };
    // Samples on both sides of the diagonal from (8, 8) to (24, 32).
    const Sample samples[] = {{13, 10, 1, 0}, {21, 10, 2, 0}, {9, 20, 1, 1}, {10, 29, 1, 2}, {20, 30, 2, 2}};
    for (const Sample& sample : samples)
        EXPECT_EQ(testsupport::pixelAt(image, {sample.tx, sample.ty}),
                  testsupport::pixelAt(shown, {sample.x, sample.y}))
            << "at " << sample.x << ", " << sample.y;
    // Half coverage blends the texel (2, 1) over the black background.
    const sf::Color blended = testsupport::pixelAt(shown, {22, 20});
    EXPECT_NEAR(100, blended.r, 1);
    EXPECT_NEAR(50, blended.g, 1);
    EXPECT_NEAR(25, blended.b, 1);
    EXPECT_EQ(background, testsupport::pixelAt(shown, {40, 40}));
}

TEST(DrawRendererLibraryFrame, ShowsTitleTextOnGreyAndNoWindowBackground)
{
    TemporaryWorkingDirectory directory;
    sf::Texture fontTexture;
    beginPlainUse(fontTexture);
    // A titled window with a transparent background, black text and a grey
    // title bar, holding a list, a gap and a button.
    ControlRect list;
    const auto widgets = [&] {
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 1));
        ImGui::PushStyleColor(ImGuiCol_TitleBg, ImVec4(0.5f, 0.5f, 0.5f, 1));
        ImGui::PushStyleColor(ImGuiCol_TitleBgActive, ImVec4(0.5f, 0.5f, 0.5f, 1));
        ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
        ImGui::Begin("A titled window", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        int chosen = 1;
        const char* items[] = {"One", "Two"};
        ImGui::Combo("List", &chosen, items, 2);
        list = lastItemRect();
        ImGui::Dummy(ImVec2(100, 60));
        ImGui::Button("Button");
        ImGui::End();
        ImGui::PopStyleColor(4);
    };
    runPlainFrame(widgets); // a new auto-resizing window is sized, not drawn
    runPlainFrame(widgets);

    sf::RenderTexture target;
    ASSERT_TRUE(testsupport::resizeTarget(target, {plainDisplayWidth, plainDisplayHeight}));
    const sf::Color clearColour(240, 240, 240);
    target.clear(clearColour);
    renderDrawData(ImGui::GetDrawData(), target, fontTexture);
    target.display();
    const sf::Image image = target.getTexture().copyToImage();

    // The title bar is 19 px high: mid-grey with the black title on it.
    int grey = 0;
    int dark = 0;
    for (unsigned x = 0; x < static_cast<unsigned>(list.max.x); ++x)
        for (unsigned y = 1; y < 18; ++y) {
            const sf::Color c = testsupport::pixelAt(image, {x, y});
            grey += c == sf::Color(128, 128, 128);
            dark += c.r < 64 && c.g < 64 && c.b < 64;
        }
    EXPECT_GT(grey, dark);
    EXPECT_GE(dark, 20) << "the title's glyphs";

    // The transparent window background is not drawn: the gap below the
    // list and the space beside the window show the clear colour.
    const ImVec2 gap(list.min.x + 50, list.max.y + 34);
    EXPECT_EQ(clearColour,
              testsupport::pixelAt(image, {static_cast<unsigned>(gap.x), static_cast<unsigned>(gap.y)}));
    EXPECT_EQ(clearColour, testsupport::pixelAt(image, {plainDisplayWidth - 10, plainDisplayHeight - 10}));
    imgui_sfml::releaseImGui();
}

} // namespace
