// The dialog's opening and frame (dialog_frame.h) driven headless: what the
// start loads, how a frame closes its source, what it draws on an off-screen
// target, and that each opening sets its look once.
#include "dialog/dialog_constants.h"
#include "headless_dialog.h"
#include "imgui_release.h"
#include "imgui_sfml/imgui_sfml.h"
#include "launcher_facts.h"
#include "settings/resolution_catalogue.h"
#include "sfml_events.h"
#include "sfml_graphics.h"
#include "temporary_user_folder.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <imgui_internal.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace dialog;
using namespace settings;
using namespace testsupport;

// The colour `colour` as SFML gives a picture's pixels.
sf::Color sfmlColour(Rgb colour) { return sf::Color(colour.red, colour.green, colour.blue); }

class DialogFrame : public TemporaryUserFolder {
protected:
    void SetUp() override
    {
        TemporaryUserFolder::SetUp();
        makeGameFolder(); // the lists are created with their defaults
    }
};

TEST_F(DialogFrame, OpeningStartsFromTheStoredRecordAndTheDefaultLists)
{
    const GraphicsSettings stored{1600, 1200, 2, 0, StarfieldMoving, 6, AspectRatio4x3};
    writeFile(settingsFileName, formatGraphicsSettings(stored));

    HeadlessDialog dialog;
    EXPECT_EQ(stored, dialog.settings());
    EXPECT_EQ(folderEntries(),
              (std::vector<std::string>{"16x10Resolutions.txt", "16x9Resolutions.txt", "4x3Resolutions.txt",
                                        "5x4Resolutions.txt", "settings.txt"}));
    EXPECT_EQ(11, resolutionList(AspectRatio4x3).count());
    EXPECT_EQ(dialogFacts.width, static_cast<int>(ImGui::GetIO().DisplaySize.x));
    EXPECT_EQ(dialogFacts.height, static_cast<int>(ImGui::GetIO().DisplaySize.y));
}

// Events read in one frame, and what the frame made of them.
struct SourceCase {
    const char* name;
    std::vector<sf::Event> events;
    bool closed;      // the frame closed its source
    float wheelAfter; // the notches the next frame gets
};

// Records the wheel that each NewFrame gives the library, while it lives.
class WheelSeenByNewFrame {
public:
    WheelSeenByNewFrame()
    {
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_NewFramePost;
        hook.Callback = [](ImGuiContext* context, ImGuiContextHook* self) {
            *static_cast<float*>(self->UserData) = context->IO.MouseWheel;
        };
        hook.UserData = &wheel;
        id = ImGui::AddContextHook(ImGui::GetCurrentContext(), &hook);
    }
    ~WheelSeenByNewFrame() { ImGui::RemoveContextHook(ImGui::GetCurrentContext(), id); }
    WheelSeenByNewFrame(const WheelSeenByNewFrame&) = delete;
    WheelSeenByNewFrame& operator=(const WheelSeenByNewFrame&) = delete;

    float wheel = 0.0f; ///< what the last NewFrame had
private:
    ImGuiID id = 0;
};

TEST_F(DialogFrame, ACloseRequestClosesTheSourceAndLeavesTheRestUnread)
{
    const sf::Event closeRequest = plainEvent(EventKind::closed);
    const SourceCase cases[] = {
        {"no events", {}, false, 0.0f},
        {"a wheel turn is handed over", {wheelEvent(-1.0f)}, false, -1.0f},
        {"a close request, then a wheel turn that is not read",
         {closeRequest, wheelEvent(-1.0f)},
         true,
         0.0f},
        {"a wheel turn, then a close request", {wheelEvent(2.0f), closeRequest}, true, 2.0f},
    };
    HeadlessDialog dialog;
    WheelSeenByNewFrame seen;
    dialog.step({nowhere});
    for (const SourceCase& item : cases) {
        SCOPED_TRACE(item.name);
        const FrameReport report = dialog.frame(item.events);
        EXPECT_EQ(item.closed, report.closed);
        EXPECT_FALSE(report.clicks.accept || report.clicks.cancel);
        dialog.frame(); // the next frame takes what was read
        EXPECT_EQ(item.wheelAfter, seen.wheel);
    }
}

TEST_F(DialogFrame, AcceptAndCancelCloseTheSourceAndTheOtherControlsDoNot)
{
    struct ClickCase {
        const char* label;
        bool closes;
    };
    const ClickCase cases[] = {{vsyncLabel, false},
                               {fullscreenLabel, false},
                               {aspectRatioLabel, false},
                               {acceptLabel, true},
                               {cancelLabel, true}};
    for (const ClickCase& item : cases) {
        SCOPED_TRACE(item.label);
        HeadlessDialog dialog;
        dialog.step({nowhere});
        EXPECT_EQ(item.closes, dialog.click(dialog.control(item.label).pressPoint()).closed);
    }
}

TEST_F(DialogFrame, DrawsTheTitleOnGreyAndNoWindowBackgroundOffScreen)
{
    HeadlessDialog dialog;
    sf::RenderTexture target;
    ASSERT_TRUE(testsupport::resizeTarget(target, {dialogWidth, dialogHeight}));
    dialog.step({nowhere}); // a new auto-resizing window is sized, not drawn
    dialog.step({nowhere}, FrameCanvas(target));
    const sf::Image image = target.getTexture().copyToImage();

    // The title bar is 19 px high: mid-grey with the black title on it.
    int grey = 0;
    int dark = 0;
    const ControlRect bar = dialog.settingsWindowRect();
    for (unsigned x = 0; x < static_cast<unsigned>(bar.max.x); ++x)
        for (unsigned y = 1; y < 18; ++y) {
            const sf::Color c = testsupport::pixelAt(image, {x, y});
            grey += c == sfmlColour(dialogColours.titleBar);
            dark += c.r < 64 && c.g < 64 && c.b < 64;
        }
    EXPECT_GT(grey, dark);
    EXPECT_GE(dark, 20) << "the title's glyphs";

    // The transparent window background is not drawn: the gap below the
    // last list and the space beside the window show the clear colour.
    const ControlRect starfield = dialog.control(starfieldLabel);
    EXPECT_EQ(sfmlColour(dialogColours.clear),
              testsupport::pixelAt(image, {static_cast<unsigned>(starfield.min.x + 50),
                                           static_cast<unsigned>(starfield.max.y + 34)}));
    EXPECT_EQ(sfmlColour(dialogColours.clear),
              testsupport::pixelAt(image, {dialogWidth - 10, dialogHeight - 10}));
}

// Each opening starts clean, whatever the last one ended with: a button held
// is up, and the window the wheel was locked on (kept for a while after a
// turn, and used by the next turn before any move) is not the freed window
// of the last opening.
TEST_F(DialogFrame, AnOpeningInheritsNoInputOrWheelLockFromTheLast)
{
    {
        HeadlessDialog last;
        last.step({nowhere});
        last.click(last.control(resolutionLabel).pressPoint());
        const std::optional<sf::Vector2i> row = openListRow(3);
        ASSERT_TRUE(row) << "the Resolution list did not open";
        last.step({*row});
        last.step({*row, false, -1.0f}); // the list scrolled: the wheel locks on it
        last.step({*row, true});
        last.step({*row, true});
        // 1.86 keeps the lock for a while after the turn; later releases may
        // let it go sooner, and the checks below hold either way.
        if (imguiRelease.wheelLockOutlastsTheTurn) {
            ASSERT_NE(nullptr, ImGui::GetCurrentContext()->WheelingWindow);
        }
    } // closed within the lock's time, with the button held

    // The lock is gone before the first frame; the turn below, which would
    // scroll the locked window, shows a freed one to AddressSanitizer.
    HeadlessDialog next;
    EXPECT_EQ(nullptr, ImGui::GetCurrentContext()->WheelingWindow);
    const std::vector<sf::Event> turn{wheelEvent(-1.0f)};
    next.frame(turn); // no move: the pointer is where the last opening left it
    next.frame();
    next.frame();
    const ImGuiContext& context = *ImGui::GetCurrentContext();
    EXPECT_FALSE(ImGui::GetIO().MouseDown[0]);
    EXPECT_FALSE(ImGui::IsMousePosValid());
    EXPECT_TRUE(context.WheelingWindow == nullptr || context.Windows.contains(context.WheelingWindow));
}

TEST_F(DialogFrame, EachOpeningPushesTheSixColoursOnce)
{
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening);
        HeadlessDialog dialog;
        dialog.step({nowhere});
        EXPECT_EQ(6, ImGui::GetCurrentContext()->ColorStack.Size);
        EXPECT_EQ(0.0f, ImGui::GetStyle().WindowRounding);
    }
    // The opening's end gives them back.
    EXPECT_EQ(0, ImGui::GetCurrentContext()->ColorStack.Size);
}

} // namespace
