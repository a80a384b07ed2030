// The button state table, the hit test, picture loading and the drag rule,
// checked directly on a LauncherWindow whose fields each test sets, without
// real input. The window itself is real (on a private Xvfb display), since the
// drag reads and moves it and reads the pointer.
#include "fixture_pictures.h"
#include "launcher/launcher_window.h"
#include "launcher_facts.h"
#include "sfml_events.h"
#include "sfml_layer/graphics.h"
#include "temporary_app_data.h"
#include "temporary_folder.h"
#include "xdotool.h"
#include "xvfb_server.h"
#include "sfml_graphics.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace launcher;
using namespace launchertest;
using namespace testsupport;

// A button's area in window pixels, with the test-made pictures.
sf::FloatRect areaOf(int slot)
{
    const PixelRect area = fixtureButtonRect(Slot(slot));
    return sf::FloatRect({static_cast<float>(area.left), static_cast<float>(area.top)},
                         {static_cast<float>(area.width), static_cast<float>(area.height)});
}

// The middle of a button's area.
sf::Vector2f centreOf(int slot)
{
    const Point centre = fixtureButtonRect(Slot(slot)).centre();
    return sf::Vector2f(static_cast<float>(centre.x), static_cast<float>(centre.y));
}

// What the recording actions saw: the slot, and the picture its own sprite
// showed when the action ran.
struct ActionCall {
    int slot;
    const sf::Texture* pictureAtCall;
};
std::vector<ActionCall> actionCalls;
LauncherWindow* launcherUnderTest = nullptr;

template <int SlotNumber>
void recordAction(sf::RenderWindow* window)
{
    EXPECT_EQ(window, &launcherUnderTest->window);
    actionCalls.push_back({SlotNumber, testsupport::textureOf(launcherUnderTest->buttonSprites[SlotNumber])});
}
constexpr std::array<ButtonAction, 4> recordingActions{recordAction<0>, recordAction<1>, recordAction<2>,
                                                       recordAction<3>};

// One Xvfb server for the whole test program, started on first use.
const XvfbServer& display()
{
    static const XvfbServer server(1280, 1024);
    return server;
}

class LauncherUnitTest : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("DISPLAY", display().display().c_str(), 1); }

    void SetUp() override
    {
        writeLauncherPictures(pictures_.path());
        actionCalls.clear();
    }

    void TearDown() override
    {
        launcherUnderTest = nullptr;
        std::filesystem::current_path(startFolder_);
    }

    // A launcher built in the picture folder, with recording actions.
    std::unique_ptr<LauncherWindow> makeLauncher()
    {
        std::filesystem::current_path(pictures_.path());
        auto launcher = std::make_unique<LauncherWindow>();
        launcher->buttonActions = recordingActions;
        launcherUnderTest = launcher.get();
        return launcher;
    }

    // The picture of `slot` and `kind` in the launcher's block.
    static const sf::Texture* picture(const LauncherWindow& launcher, int slot, int kind)
    {
        return &launcher.buttonTextures[slot * 3 + kind];
    }

    // One pass of button logic with the given mouse state.
    static void pass(LauncherWindow& launcher, sf::Vector2f cursor, bool pressed, bool wasPressed)
    {
        launcher.cursorX = cursor.x;
        launcher.cursorY = cursor.y;
        launcher.mousePressed = pressed;
        launcher.mouseWasPressed = wasPressed;
        launcher.updateButtons();
    }

    const std::filesystem::path& pictureFolder() const { return pictures_.path(); }

private:
    std::filesystem::path startFolder_ = std::filesystem::current_path();
    TemporaryAppData appData_{TemporaryAppData::GameFolder::absent};
    TemporaryFolder pictures_{"quorvel-pictures-"};
};

// --- The shipped pictures ----------------------------------------------------

// The pictures the launcher ships with are the ones the launcher's facts
// name, at the sizes they give: the tests and tools that click the real
// program with them find its buttons where the facts put them.
TEST(ShippedPictures, HaveTheNamesAndSizesOfTheLauncherFacts)
{
    const std::filesystem::path assets = QUORVEL_ASSETS_DIR;
    sf::Image background;
    ASSERT_TRUE(background.loadFromFile((assets / backgroundPicture).string()));
    EXPECT_EQ(background.getSize(), sf::Vector2u(launcherFacts.width, launcherFacts.height));
    for (const ButtonFacts& button : buttonFacts)
        for (const char* name : button.pictures) {
            sf::Image picture;
            ASSERT_TRUE(picture.loadFromFile((assets / name).string())) << name;
            EXPECT_EQ(picture.getSize(), sf::Vector2u(shippedButtonPictureWidth, shippedButtonPictureHeight))
                << name;
        }
}

// --- Construction ----------------------------------------------------------

TEST_F(LauncherUnitTest, ConstructionLoadsPicturesPlacesButtonsAndStartsIdle)
{
    const auto launcher = makeLauncher();

    // Picture k of set i is the file of slot i and kind k, as loaded.
    for (int slot = 0; slot < slotCount; ++slot)
        for (int kind = 0; kind < pictureKindCount; ++kind) {
            const sf::Image image = launcher->buttonTextureSets[slot][kind].copyToImage();
            ASSERT_EQ(image.getSize(), sf::Vector2u(pictureWidth, pictureHeight)) << slot << ", " << kind;
            const Rgb expected = buttonColours[slot][kind];
            EXPECT_EQ(testsupport::pixelAt(image, {pictureWidth / 2, pictureHeight / 2}),
                      sf::Color(expected.red, expected.green, expected.blue))
                << "slot " << slot << ", kind " << kind;
        }

    // Each sprite: normal picture, slot place, half size.
    for (int slot = 0; slot < slotCount; ++slot) {
        const sf::Sprite& sprite = launcher->buttonSprites[slot];
        EXPECT_EQ(testsupport::textureOf(sprite), picture(*launcher, slot, normalPicture));
        EXPECT_EQ(sprite.getPosition(), sfml_layer::cornerOf(areaOf(slot)));
        EXPECT_EQ(sprite.getGlobalBounds(), areaOf(slot));
    }
    const sf::Vector2u windowSize(launcherFacts.width, launcherFacts.height);
    EXPECT_EQ(launcher->backgroundTexture.getSize(), windowSize);
    EXPECT_EQ(launcher->backgroundSprite.getTextureRect(),
              sf::IntRect({0, 0}, {launcherFacts.width, launcherFacts.height}));

    // The real actions are installed in slot order.
    const LauncherWindow fresh;
    EXPECT_EQ(fresh.buttonActions[0], &playAction);
    EXPECT_EQ(fresh.buttonActions[1], &settingsAction);
    EXPECT_EQ(fresh.buttonActions[2], &exitAction);
    EXPECT_EQ(fresh.buttonActions[3], &uninstallAction);

    // Idle: cursor at the window's corner, nothing held, no drag.
    EXPECT_EQ(fresh.cursorX, 0.0f);
    EXPECT_EQ(fresh.cursorY, 0.0f);
    EXPECT_FALSE(fresh.mousePressed || fresh.mouseWasPressed || fresh.dragging);
    EXPECT_EQ(fresh.window.getSize(), windowSize);
}

TEST_F(LauncherUnitTest, CursorAtWindowCornerHoversNothingUntilItMoves)
{
    auto launcher = makeLauncher();
    launcher->mousePressed = true;
    launcher->mouseWasPressed = true;
    launcher->updateButtons();
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(testsupport::textureOf(launcher->buttonSprites[slot]), picture(*launcher, slot, 0));
    EXPECT_TRUE(actionCalls.empty());
}

// --- The state table ---------------------------------------------------------

struct StateRow {
    const char* name;
    bool over;
    bool pressed;
    bool wasPressed;
    int picture;
    bool click;
};

TEST_F(LauncherUnitTest, StateTableChoosesPictureAndClickForEverySlot)
{
    constexpr StateRow rows[] = {
        {"away, idle", false, false, false, 0, false},
        {"away, held", false, true, true, 0, false},
        {"away, just released", false, false, true, 0, false},
        {"over, just pressed", true, true, false, 2, false},
        {"over, still held", true, true, true, 2, false},
        {"over, just released", true, false, true, 1, true},
        {"over, idle", true, false, false, 1, false},
    };
    auto launcher = makeLauncher();
    for (int target = 0; target < 4; ++target) {
        for (const StateRow& row : rows) {
            SCOPED_TRACE(testing::Message() << "slot " << target << ", " << row.name);
            actionCalls.clear();
            const sf::Vector2f cursor = row.over ? centreOf(target) : sf::Vector2f(100, 400);
            pass(*launcher, cursor, row.pressed, row.wasPressed);

            // The target follows the row; every other slot shows its normal picture.
            for (int slot = 0; slot < 4; ++slot)
                EXPECT_EQ(testsupport::textureOf(launcher->buttonSprites[slot]),
                          picture(*launcher, slot, slot == target ? row.picture : 0))
                    << "slot " << slot;
            ASSERT_EQ(actionCalls.size(), row.click ? 1u : 0u);
            if (row.click) {
                EXPECT_EQ(actionCalls[0].slot, target);
            }
        }
    }
}

TEST_F(LauncherUnitTest, HitTestIncludesLeftAndTopEdgesOnly)
{
    struct Case {
        float x;
        float y;
        bool inside;
    };
    // Play's area, its right and bottom edges outside.
    const sf::Vector2f corner = sfml_layer::cornerOf(areaOf(playSlot));
    const sf::Vector2f size = sfml_layer::sizeOf(areaOf(playSlot));
    const float left = corner.x;
    const float top = corner.y;
    const float right = corner.x + size.x;
    const float bottom = corner.y + size.y;
    const float middleX = left + size.x / 2;
    const float middleY = top + size.y / 2;
    const Case cases[] = {
        {left, top, true},
        {right - 0.01f, bottom - 0.01f, true},
        {left, bottom - 0.01f, true},
        {right - 0.01f, top, true},
        {right, middleY, false},
        {middleX, bottom, false},
        {left - 0.01f, middleY, false},
        {middleX, top - 0.01f, false},
        {right, bottom, false},
    };
    auto launcher = makeLauncher();
    for (const Case& c : cases) {
        pass(*launcher, {c.x, c.y}, true, true);
        EXPECT_EQ(testsupport::textureOf(launcher->buttonSprites[playSlot]),
                  picture(*launcher, playSlot, c.inside ? 2 : 0))
            << "cursor " << c.x << ", " << c.y;
        // Outside every button with a button held arms the drag instead.
        EXPECT_EQ(launcher->dragging, !c.inside) << "cursor " << c.x << ", " << c.y;
    }
}

TEST_F(LauncherUnitTest, ActionRunsBeforeItsButtonShowsTheHoverPicture)
{
    auto launcher = makeLauncher();
    pass(*launcher, centreOf(exitSlot), true, false);
    pass(*launcher, centreOf(exitSlot), false, true);

    ASSERT_EQ(actionCalls.size(), 1u);
    EXPECT_EQ(actionCalls[0].pictureAtCall, picture(*launcher, exitSlot, 2));
    EXPECT_EQ(testsupport::textureOf(launcher->buttonSprites[exitSlot]), picture(*launcher, exitSlot, 1));
}

TEST_F(LauncherUnitTest, ClosingActionStillLetsTheLaterSlotsBeUpdated)
{
    auto launcher = makeLauncher();
    launcher->buttonActions[exitSlot] = exitAction;

    // Uninstall shows its pressed picture from an earlier pass.
    pass(*launcher, centreOf(uninstallSlot), true, true);
    ASSERT_EQ(testsupport::textureOf(launcher->buttonSprites[uninstallSlot]),
              picture(*launcher, uninstallSlot, 2));

    // A click on Exit closes the window, and Uninstall still goes back to normal.
    pass(*launcher, centreOf(exitSlot), false, true);
    EXPECT_FALSE(launcher->window.isOpen());
    EXPECT_EQ(testsupport::textureOf(launcher->buttonSprites[exitSlot]), picture(*launcher, exitSlot, 1));
    EXPECT_EQ(testsupport::textureOf(launcher->buttonSprites[uninstallSlot]),
              picture(*launcher, uninstallSlot, 0));
}

// --- Pictures that differ from the usual ---------------------------------------

TEST_F(LauncherUnitTest, NormalPictureFixesTheAreaAndMissingPicturesDegradeAsDescribed)
{
    // Play: a smaller hover picture. Settings: no normal picture.
    // Exit: no hover picture.
    writeSolidPicture(pictureFolder() / buttonFacts[playSlot].pictures[hoverPicture], 60, 30,
                      buttonColours[playSlot][hoverPicture]);
    std::filesystem::remove(pictureFolder() / buttonFacts[settingsSlot].pictures[normalPicture]);
    std::filesystem::remove(pictureFolder() / buttonFacts[exitSlot].pictures[hoverPicture]);
    auto launcher = makeLauncher();

    // Play keeps its normal picture's rectangle through the small hover picture.
    pass(*launcher, centreOf(playSlot), false, false);
    EXPECT_EQ(testsupport::textureOf(launcher->buttonSprites[playSlot]), picture(*launcher, playSlot, 1));
    EXPECT_EQ(launcher->buttonSprites[playSlot].getTextureRect(),
              sf::IntRect({0, 0}, {pictureWidth, pictureHeight}));
    const sf::Vector2f playEnd =
        sfml_layer::cornerOf(areaOf(playSlot)) + sfml_layer::sizeOf(areaOf(playSlot));
    pass(*launcher, {playEnd.x - 1, playEnd.y - 1}, false, false);
    EXPECT_EQ(testsupport::textureOf(launcher->buttonSprites[playSlot]), picture(*launcher, playSlot, 1))
        << "the area must not shrink to the hover picture's";

    // Settings has no area: never pressed, never clicked; the press drags.
    EXPECT_EQ(launcher->buttonSprites[settingsSlot].getTextureRect(), sf::IntRect());
    actionCalls.clear();
    pass(*launcher, centreOf(settingsSlot), true, false);
    EXPECT_EQ(testsupport::textureOf(launcher->buttonSprites[settingsSlot]),
              picture(*launcher, settingsSlot, 0));
    EXPECT_TRUE(launcher->dragging);
    pass(*launcher, centreOf(settingsSlot), false, true);
    EXPECT_TRUE(actionCalls.empty());

    // Exit without its hover picture is still clicked.
    pass(*launcher, centreOf(exitSlot), true, false);
    pass(*launcher, centreOf(exitSlot), false, true);
    ASSERT_EQ(actionCalls.size(), 1u);
    EXPECT_EQ(actionCalls[0].slot, exitSlot);
}

TEST_F(LauncherUnitTest, OverlappingAreasAreAllHoveredAndClickedInSlotOrder)
{
    // Pictures large enough that Play's and Settings' areas overlap.
    constexpr int side = 200;
    for (int slot = 0; slot < slotCount; ++slot)
        writeSolidPicture(pictureFolder() / buttonFacts[slot].pictures[normalPicture], side, side,
                          buttonColours[slot][normalPicture]);
    const PixelRect play = buttonRect(playSlot, side, side);
    const PixelRect settings = buttonRect(settingsSlot, side, side);
    ASSERT_LT(settings.top, play.top + play.height) << "the test's pictures are too small to overlap";
    const sf::Vector2f inBoth(static_cast<float>(play.left + play.width / 2),
                              static_cast<float>(settings.top + play.top + play.height) / 2);
    auto launcher = makeLauncher();

    pass(*launcher, inBoth, true, false);
    pass(*launcher, inBoth, false, true);
    ASSERT_EQ(actionCalls.size(), 2u);
    EXPECT_EQ(actionCalls[0].slot, playSlot);
    EXPECT_EQ(actionCalls[1].slot, settingsSlot);
    EXPECT_EQ(testsupport::textureOf(launcher->buttonSprites[exitSlot]), picture(*launcher, exitSlot, 0));
}

// --- Events --------------------------------------------------------------------

TEST_F(LauncherUnitTest, EveryMouseButtonSetsAndClearsTheHeldState)
{
    auto launcher = makeLauncher();
    for (const sf::Mouse::Button button :
         {sf::Mouse::Button::Left, sf::Mouse::Button::Right, sf::Mouse::Button::Middle,
          sfml_layer::extraButton1, sfml_layer::extraButton2}) {
        // Pressed in one pass, released in the next.
        launcher->handleEvent(buttonEvent(pressed, button));
        EXPECT_TRUE(launcher->mousePressed) << "button " << static_cast<int>(button);
        launcher->endPass();
        launcher->handleEvent(buttonEvent(released, button));
        EXPECT_FALSE(launcher->mousePressed) << "button " << static_cast<int>(button);
        launcher->endPass();
    }
}

// --- Event batches per pass -------------------------------------------------------

// What one pass handles, and what the target button then shows and does.
enum class Input { press, release, rightPress, rightRelease };

struct PassStep {
    std::vector<Input> batch; // the events read in the pass, in order
    int picture;              // the target's picture after the pass
    bool click;               // the target's action ran in the pass
};

struct BatchCase {
    const char* name;
    std::vector<PassStep> passes;
};

sf::Event eventFor(Input input)
{
    switch (input) {
    case Input::press:
        return buttonEvent(pressed);
    case Input::release:
        return buttonEvent(released);
    case Input::rightPress:
        return buttonEvent(pressed, sf::Mouse::Button::Right);
    case Input::rightRelease:
        break;
    }
    return buttonEvent(released, sf::Mouse::Button::Right);
}

TEST_F(LauncherUnitTest, BatchesOfButtonEventsClickOncePerPressAndRelease)
{
    using enum Input;
    constexpr int hover = 1, held = 2;
    const BatchCase cases[] = {
        {"press and release in one batch: held for that pass, one click on the next",
         {{{press, release}, held, false}, {{}, hover, true}, {{}, hover, false}}},
        {"press, then release in a later pass: one click",
         {{{press}, held, false}, {{}, held, false}, {{release}, hover, true}, {{}, hover, false}}},
        {"press, then release and press in the next batch: still held, one click at the last release",
         {{{press}, held, false},
          {{release, press}, held, false},
          {{release}, hover, true},
          {{}, hover, false}}},
        {"press, release, press in one batch: held on",
         {{{press, release, press}, held, false}, {{}, held, false}, {{release}, hover, true}}},
        {"a right-button tap clicks like a left one",
         {{{rightPress, rightRelease}, held, false}, {{}, hover, true}, {{}, hover, false}}},
        {"a release without a press does nothing", {{{release}, hover, false}, {{}, hover, false}}},
    };
    auto launcher = makeLauncher();
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Idle, with the cursor over Exit.
        launcher->mousePressed = launcher->mouseWasPressed = false;
        launcher->pressedThisPass = launcher->releaseHeldBack = false;
        for (std::size_t index = 0; index < c.passes.size(); ++index) {
            const PassStep& step = c.passes[index];
            SCOPED_TRACE(testing::Message() << "pass " << index);
            actionCalls.clear();
            for (const Input input : step.batch)
                launcher->handleEvent(eventFor(input));
            launcher->cursorX = centreOf(exitSlot).x;
            launcher->cursorY = centreOf(exitSlot).y;
            launcher->updateButtons();
            launcher->endPass();

            EXPECT_EQ(testsupport::textureOf(launcher->buttonSprites[exitSlot]),
                      picture(*launcher, exitSlot, step.picture));
            EXPECT_EQ(actionCalls.size(), step.click ? 1u : 0u);
        }
    }
}

TEST_F(LauncherUnitTest, KeysAreIgnoredAndTheCloseRequestCloses)
{
    auto launcher = makeLauncher();
    launcher->mousePressed = true;
    launcher->handleEvent(keyEvent(EventKind::keyPressed, sf::Keyboard::Key::Escape, false, false, false));
    launcher->handleEvent(keyEvent(EventKind::keyReleased, sf::Keyboard::Key::Escape, false, false, false));
    EXPECT_TRUE(launcher->window.isOpen());
    EXPECT_TRUE(launcher->mousePressed);

    launcher->handleEvent(plainEvent(EventKind::closed));
    EXPECT_FALSE(launcher->window.isOpen());
}

// --- The drag rule -------------------------------------------------------------

class LauncherDragTest : public LauncherUnitTest {
protected:
    // Puts the real pointer at desktop (x, y).
    static void pointerTo(int x, int y) { Xdotool(display().display()).mouseMove(x, y); }

    // A mouse-move event whose own coordinates are deliberately wrong: the
    // launcher must query the live cursor instead.
    static sf::Event moveEvent() { return testsupport::moveEvent(-999, -999); }
};

TEST_F(LauncherDragTest, ArmsOnlyWithAButtonHeldOutsideEveryButton)
{
    struct Case {
        const char* name;
        bool overButton;
        bool pressed;
        bool armed;
    };
    constexpr Case cases[] = {
        {"held on the background", false, true, true},
        {"held on a button", true, true, false},
        {"released on the background", false, false, false},
        {"released on a button", true, false, false},
    };
    auto launcher = makeLauncher();
    for (const Case& c : cases) {
        launcher->dragging = false;
        pass(*launcher, c.overButton ? centreOf(uninstallSlot) : sf::Vector2f(50, 50), c.pressed, c.pressed);
        EXPECT_EQ(launcher->dragging, c.armed) << c.name;
    }
}

TEST_F(LauncherDragTest, OriginsAreTakenWhenTheDragStartsAndKeptWhileItLasts)
{
    auto launcher = makeLauncher();
    const sf::Vector2i start = launcher->window.getPosition();
    ASSERT_EQ(start, sf::Vector2i((1280 - launcherFacts.width) / 2, (1024 - launcherFacts.height) / 2));

    // The first armed pass takes the live cursor and window position.
    pointerTo(300, 200);
    pass(*launcher, {50, 50}, true, false);
    ASSERT_TRUE(launcher->dragging);
    EXPECT_EQ(launcher->dragCursorOrigin, sf::Vector2i(300, 200));
    EXPECT_EQ(launcher->dragWindowOrigin, start);

    // Still armed on the next pass: the origins stay, wherever things are now.
    pointerTo(340, 230);
    launcher->window.setPosition(start + sf::Vector2i(40, 30));
    pass(*launcher, {50, 50}, true, true);
    ASSERT_TRUE(launcher->dragging);
    EXPECT_EQ(launcher->dragCursorOrigin, sf::Vector2i(300, 200));
    EXPECT_EQ(launcher->dragWindowOrigin, start);

    // A pass over a button ends the drag; the next drag takes fresh origins.
    pass(*launcher, centreOf(playSlot), true, true);
    ASSERT_FALSE(launcher->dragging);
    pass(*launcher, {50, 50}, true, true);
    ASSERT_TRUE(launcher->dragging);
    EXPECT_EQ(launcher->dragCursorOrigin, sf::Vector2i(340, 230));
    EXPECT_EQ(launcher->dragWindowOrigin, start + sf::Vector2i(40, 30));
}

TEST_F(LauncherDragTest, MoveEventsPlaceTheWindowAtOriginPlusWholeTravel)
{
    auto launcher = makeLauncher();
    const sf::Vector2i start = launcher->window.getPosition();
    pointerTo(start.x + 50, start.y + 50);
    pass(*launcher, {50, 50}, true, false);
    ASSERT_TRUE(launcher->dragging);

    // Each move places the window at origin + travel since the drag started,
    // however many moves came before and however far apart.
    const sf::Vector2i travels[] = {{12, 8}, {24, 16}, {-30, 5}, {0, 0}, {101, -77}};
    sf::Vector2i previous;
    for (const sf::Vector2i travel : travels) {
        pointerTo(start.x + 50 + travel.x, start.y + 50 + travel.y);
        launcher->handleEvent(moveEvent());
        EXPECT_EQ(launcher->window.getPosition(), start + travel)
            << "travel " << travel.x << ", " << travel.y;
        // The cursor is read live, relative to the window before it moves.
        EXPECT_EQ(launcher->cursorX, static_cast<float>(50 + travel.x - previous.x));
        EXPECT_EQ(launcher->cursorY, static_cast<float>(50 + travel.y - previous.y));
        previous = travel;
    }
}

TEST_F(LauncherDragTest, MoveAfterReleaseInTheSameBatchStillMovesOnceThenStops)
{
    auto launcher = makeLauncher();
    const sf::Vector2i start = launcher->window.getPosition();
    pointerTo(start.x + 60, start.y + 60);
    pass(*launcher, {60, 60}, true, false);
    ASSERT_TRUE(launcher->dragging);

    // Release, then a move, both in one batch: the drag is still armed.
    launcher->handleEvent(buttonEvent(released));
    pointerTo(start.x + 80, start.y + 70);
    launcher->handleEvent(moveEvent());
    EXPECT_EQ(launcher->window.getPosition(), start + sf::Vector2i(20, 10));

    // The next pass disarms it; later moves only move the cursor.
    launcher->updateButtons();
    EXPECT_FALSE(launcher->dragging);
    pointerTo(start.x + 150, start.y + 120);
    launcher->handleEvent(moveEvent());
    EXPECT_EQ(launcher->window.getPosition(), start + sf::Vector2i(20, 10));
    EXPECT_EQ(launcher->cursorX, 130.0f);
    EXPECT_EQ(launcher->cursorY, 110.0f);
}

TEST_F(LauncherDragTest, TapOnTheBackgroundLeavesNoDragForTheNextPass)
{
    auto launcher = makeLauncher();
    const sf::Vector2i start = launcher->window.getPosition();
    pointerTo(start.x + 60, start.y + 60);

    // The tap counts as held for its pass, which arms the drag ...
    launcher->handleEvent(buttonEvent(pressed));
    launcher->handleEvent(buttonEvent(released));
    launcher->cursorX = 60;
    launcher->cursorY = 60;
    launcher->updateButtons();
    EXPECT_TRUE(launcher->dragging);

    // ... and its release, taking effect as the pass ends, disarms it: the
    // next pass's moves came after the release and only move the cursor.
    launcher->endPass();
    EXPECT_FALSE(launcher->mousePressed);
    EXPECT_FALSE(launcher->dragging);
    pointerTo(start.x + 90, start.y + 80);
    launcher->handleEvent(moveEvent());
    EXPECT_EQ(launcher->window.getPosition(), start);
    EXPECT_EQ(launcher->cursorX, 90.0f);
    EXPECT_EQ(launcher->cursorY, 80.0f);
}

TEST_F(LauncherDragTest, NoMoveWithoutAnArmedDrag)
{
    auto launcher = makeLauncher();
    const sf::Vector2i start = launcher->window.getPosition();
    launcher->mousePressed = true;
    pointerTo(start.x + 500, start.y + 100);
    launcher->handleEvent(moveEvent());
    EXPECT_EQ(launcher->window.getPosition(), start);
    EXPECT_EQ(launcher->cursorX, 500.0f);
    EXPECT_EQ(launcher->cursorY, 100.0f);
}

} // namespace
