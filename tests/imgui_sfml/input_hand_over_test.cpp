// The hand-over of buttons and wheel to each frame: events read between two
// frames, as a program reads its window's (after ImGui::NewFrame), and what
// the following NewFrame then sees. Real library frames of plain calls.
#include "imgui_release.h"
#include "imgui_sfml/imgui_sfml.h"
#include "plain_frame.h"
#include "sfml_events.h"
#include "temporary_working_directory.h"

#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using namespace testsupport;
using imgui_sfml::translateEvent;
using Button = sf::Mouse::Button;

// What one NewFrame saw of the bridged buttons (left, right, middle) and the wheel.
struct Seen {
    std::array<bool, 3> down{};
    float wheel = 0;

    bool operator==(const Seen&) const = default;

    static Seen now()
    {
        const ImGuiIO& io = ImGui::GetIO();
        return {{io.MouseDown[0], io.MouseDown[1], io.MouseDown[2]}, io.MouseWheel};
    }
};

void PrintTo(const Seen& seen, std::ostream* out)
{
    *out << "down {" << seen.down[0] << ", " << seen.down[1] << ", " << seen.down[2] << "}, wheel "
         << seen.wheel;
}

// Shorthands for the table.
const Seen none{};
const Seen left{{true, false, false}};
Seen wheel(float notches) { return {{}, notches}; }

// The events read between two frames, and what the next frame then sees.
struct Gap {
    std::vector<sf::Event> events;
    Seen next;
};

struct HandOverCase {
    const char* name;
    std::vector<Gap> gaps;
};

// The cases whose frames differ between the two ways input is handed over.
std::vector<HandOverCase> generationCases(const sf::Event& press, const sf::Event& release)
{
    const sf::Event rightPress = buttonEvent(pressed, Button::Right);
    const sf::Event rightRelease = buttonEvent(released, Button::Right);
    const sf::Event middlePress = buttonEvent(pressed, Button::Middle);
    const sf::Event middleRelease = buttonEvent(released, Button::Middle);
    if (!imguiRelease.hasInputQueue) {
        // The bridge's own hand-over: everything of a gap in the next frame, a
        // press seen as held even when its release follows.
        return {
            {"press, release and press again: held on",
             {{{press, release, press}, left}, {{}, left}, {{release}, none}}},
            {"release and press of a held button: held on",
             {{{press}, left}, {{release, press}, left}, {{}, left}}},
            {"right and middle taps together",
             {{{rightPress, rightRelease, middlePress, middleRelease}, {{false, true, true}}}, {{}, none}}},
            {"a tap and a wheel turn together",
             {{{press, wheelEvent(-1), release}, {{true, false, false}, -1}}, {{}, none}}},
        };
    }
    // The library's queue: one change of each button per frame, so a second
    // change of a button, and a wheel turn after a button's change, wait for
    // the next frame; nothing is lost.
    return {
        {"press, release and press again: down, up, down",
         {{{press, release, press}, left}, {{}, none}, {{}, left}, {{release}, none}}},
        {"release and press of a held button: up for one frame",
         {{{press}, left}, {{release, press}, none}, {{}, left}, {{}, left}}},
        {"right and middle taps together: one after the other",
         {{{rightPress, rightRelease, middlePress, middleRelease}, {{false, true, false}}},
          {{}, {{false, false, true}}},
          {{}, none}}},
        {"a tap and a wheel turn together: the press, then the turn, then the release",
         {{{press, wheelEvent(-1), release}, left}, {{}, {{true, false, false}, -1}}, {{}, none}}},
    };
}

const std::vector<HandOverCase>& handOverCases()
{
    const sf::Event press = buttonEvent(pressed);
    const sf::Event release = buttonEvent(released);
    static const std::vector<HandOverCase> cases = [&] {
        std::vector<HandOverCase> all{
            {"a tap is down for one frame, then up", {{{press, release}, left}, {{}, none}, {{}, none}}},
            {"two wheel turns of 1 and 2 give 3, for the next frame only",
             {{{wheelEvent(1), wheelEvent(2)}, wheel(3)}, {{}, none}}},
            {"wheel turns in different gaps reach their own frames",
             {{{wheelEvent(-1)}, wheel(-1)}, {{wheelEvent(-1), wheelEvent(-1)}, wheel(-2)}, {{}, none}}},
            {"a held button is down until the frame after its release",
             {{{press}, left}, {{}, left}, {{}, left}, {{release}, none}}},
            {"a tap of the left button while the right one is held",
             {{{buttonEvent(pressed, Button::Right)}, {{false, true, false}}},
              {{press, release}, {{true, true, false}}},
              {{}, {{false, true, false}}},
              {{buttonEvent(released, Button::Right)}, none}}},
            {"an extra button's tap is not passed on",
             {{{buttonEvent(pressed, sfml_layer::extraButton1),
                buttonEvent(released, sfml_layer::extraButton1)},
               none}}},
        };
        for (HandOverCase& item : generationCases(press, release))
            all.push_back(std::move(item));
        return all;
    }();
    return cases;
}

// One use of the library, its lists drawn with plain library calls.
class InputHandOverTest : public testing::Test {
protected:
    void SetUp() override { beginPlainUse(fontTexture); }
    void TearDown() override { imgui_sfml::releaseImGui(); }

    // The hand-over around NewFrame, as a frame of the bridge makes it.
    static void newFrame()
    {
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        imgui_sfml::newFrame();
    }

    // Events read after NewFrame, as a program reads its window's.
    static void read(const std::vector<sf::Event>& events)
    {
        for (const sf::Event& event : events)
            translateEvent(event);
    }

    // One frame of the list window, with `events` read in it; returns where
    // the list control lies.
    ControlRect listFrame(const std::vector<sf::Event>& events = {})
    {
        ControlRect list;
        runPlainFrame([&] { list = listWindow(chosen); }, events);
        return list;
    }

    TemporaryWorkingDirectory directory;
    sf::Texture fontTexture;
    int chosen = 0;
};

TEST_F(InputHandOverTest, EachFrameSeesTheButtonsAndWheelOfTheGapBeforeIt)
{
    for (const HandOverCase& item : handOverCases()) {
        SCOPED_TRACE(item.name);
        imgui_sfml::resetInput();
        newFrame();
        read(item.gaps.front().events);
        for (std::size_t index = 0; index < item.gaps.size(); ++index) {
            SCOPED_TRACE(testing::Message() << "frame after gap " << index);
            ImGui::Render();
            newFrame();
            const Seen seen = Seen::now();
            EXPECT_EQ(item.gaps[index].next, seen);

            // The next gap's events wait for the next frame: this frame's
            // buttons stay as its NewFrame saw them.
            if (index + 1 < item.gaps.size())
                read(item.gaps[index + 1].events);
            EXPECT_EQ(seen.down, Seen::now().down);
        }
        ImGui::Render();
    }
}

TEST_F(InputHandOverTest, ATapOpensADropDownListAndAWheelTurnScrollsItOnce)
{
    // A list of 11 items, 7 shown, at its first row: it opens at its top.
    listFrame();
    const ControlRect list = listFrame();
    const sf::Vector2i press = list.pressPoint();

    // Onto the list, then press and release between two frames.
    listFrame({moveEvent(press.x, press.y)});
    listFrame({buttonEvent(pressed), buttonEvent(released)});
    for (int i = 0; i < 3; ++i)
        listFrame();
    ASSERT_TRUE(isDropDownOpen()) << "a tap did not open the list";
    ASSERT_EQ(0.0f, openListScroll());

    // Onto the list's third row; then half a notch twice, between two frames.
    const int thirdRow = static_cast<int>(list.max.y + 2.5f * ImGui::GetTextLineHeightWithSpacing());
    listFrame({moveEvent(press.x, thirdRow)});
    listFrame({wheelEvent(-0.5f), wheelEvent(-0.5f)});
    listFrame();
    const float scrolled = openListScroll();
    EXPECT_GT(scrolled, 0.0f) << "the wheel did not scroll the open list";

    // The turn counted for one frame: later frames leave the list where it is.
    for (int i = 0; i < 3; ++i)
        listFrame();
    EXPECT_EQ(scrolled, openListScroll());
    EXPECT_TRUE(isDropDownOpen());
    EXPECT_EQ(0, chosen) << "no row was chosen";
}

} // namespace
