// Running the launcher program under test and watching it from outside.
#include "launcher_session.h"

#include "files.h"
#include "polling.h"
#include "standin_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace launchertest {

using testsupport::hoverPicture;
using testsupport::launcherFacts;
using testsupport::pressedPicture;
using testsupport::Seen;
using testsupport::waitForStart;
using testsupport::waitUntil;

namespace {

// The part of a button that buttonShows looks at: its inside, this far from
// its edges.
constexpr int margin = 2;

// A background point far from every button, in window pixels.
constexpr Point backgroundPoint{100, 100};

// The longest step of a pointer walk, in pixels: less than any gap between a
// drag's grip and a button.
constexpr int walkStep = 3;

// The xdotool arguments that walk the pointer from `from` to `to` in steps
// of at most walkStep pixels, ending on `to`, with no wait between steps.
std::vector<std::string> pointerWalk(Point from, Point to)
{
    const int distance = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    const int steps = std::max(1, (distance + walkStep - 1) / walkStep);
    std::vector<std::string> arguments;
    for (int step = 1; step <= steps; ++step) {
        arguments.push_back("mousemove");
        arguments.push_back(std::to_string(from.x + (to.x - from.x) * step / steps));
        arguments.push_back(std::to_string(from.y + (to.y - from.y) * step / steps));
    }
    return arguments;
}

// True when a live process works in `folder` or runs a file that lies in it.
// Processes that are gone, ended (zombies) or not ours to look at do not count.
bool anyProcessFrom(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Both links are unreadable once the process has ended.
        std::error_code gone;
        if (fs::equivalent(entry->path() / "cwd", folder, gone))
            return true;
        const fs::path program = fs::read_symlink(entry->path() / "exe", gone);
        if (!gone && fs::equivalent(program.parent_path(), folder, gone))
            return true;
    }
    return false;
}

} // namespace

std::filesystem::path launcherProgram() { return QUORVEL_LAUNCHER_PATH; }

LauncherSession::LauncherSession(const Options& options)
    : server_(options.display.empty()
                  ? std::make_unique<testsupport::XvfbServer>(options.screenWidth, options.screenHeight)
                  : nullptr)
    , display_(server_ ? server_->display() : options.display)
    , x_(display_)
    , input_(display_)
    , environment_(options.environment)
    , unsetEnvironment_(options.unsetEnvironment)
{
    // The manager first, so the launcher opens on a managed desktop.
    if (!options.windowManager.empty())
        manager_ = std::make_unique<testsupport::WindowManager>(options.windowManager, display_,
                                                                work_.path() / "manager-output.txt");
    writeLauncherPictures(work_.path());
    if (options.standIns) {
        for (const char* name : {"GameEngine.exe", "unins000.exe"})
            std::filesystem::copy_file(QUORVEL_STANDIN_PATH, work_.path() / name);
    }
    // Start away from the window, so nothing is hovered by accident.
    input_.mouseMove(0, 0);
}

void LauncherSession::start()
{
    testsupport::ProcessOptions options;
    options.program = launcherProgram();
    options.workingDirectory = work_.path();
    options.environment["DISPLAY"] = display_;
    options.environment["APPDATA"] = appdata_.path().string();
    for (const auto& [name, value] : environment_)
        options.environment[name] = value;
    // What the test leaves out is left out, even what is set above.
    for (const std::string& name : unsetEnvironment_)
        options.environment.erase(name);
    options.unsetEnvironment = unsetEnvironment_;
    options.outputFile = work_.path() / "launcher-output.txt";
    // A descriptor leaked to the launcher by whatever started it: programs the
    // launcher starts must not get it.
    options.extraFiles = {{7, "/dev/null"}};
    launcher_ = std::make_unique<testsupport::ChildProcess>(options);

    // The window is up once it is mapped and a frame shows the background.
    // A launcher that ended, or whose frames go on showing something else,
    // will not show it: the wait ends there.
    std::string seen = "nothing yet";
    const Seen shown = waitForStart(
        "the launcher's first frame", startLimits, [&] { return lookForFirstFrame(seen); }, 50ms);
    ASSERT_TRUE(testsupport::isMet(shown))
        << "no launcher frame on screen: " << seen
        << (shown == Seen::notYet ? ", when the start's limit ran out" : "") << "; output:\n"
        << launcherOutput();
}

Seen LauncherSession::lookForFirstFrame(std::string& seen)
{
    // A launcher that has ended shows nothing more.
    if (const std::optional<int> ended = exitCode()) {
        seen = "the launcher ended with exit status " + std::to_string(*ended);
        return Seen::settledOtherwise;
    }
    window_ = x_.findWindow(launcherFacts.title);
    if (!window_) {
        seen = "no window named \"" + std::string(launcherFacts.title) + "\"";
        return Seen::notYet;
    }
    // Its frames are counted from the first look that finds it.
    if (!frames_)
        frames_ = std::make_unique<testsupport::FrameWatch>(display_, *window_);
    const auto where = x_.geometry(*window_);
    seen = "its " + x_.describe(where);
    if (!where || !where->viewable)
        return Seen::notYet;
    // It may be mapped off the screen first, where nothing shows.
    const Point corner{where->x + backgroundPoint.x, where->y + backgroundPoint.y};
    const auto shot = x_.capture(corner.x, corner.y, 4, 4);
    if (!shot) {
        seen += ", its background point off the screen";
        return Seen::notYet;
    }
    if (shot->allOf(backgroundColour))
        return Seen::met;
    seen += "; at window point " + std::to_string(backgroundPoint.x) + ", "
            + std::to_string(backgroundPoint.y) + ", where the background shows, "
            + testsupport::describeDifferences(*shot, backgroundColour);
    if (!frames_->lookSettled(seen))
        return Seen::notYet;
    seen += testsupport::FrameWatch::settledNote();
    return Seen::settledOtherwise;
}

std::string LauncherSession::describeWindow()
{
    const auto found = x_.findWindow(launcherFacts.title);
    if (!found)
        return "no window named \"" + std::string(launcherFacts.title) + "\"";
    return "its " + x_.describe(x_.geometry(*found));
}

testsupport::WindowGeometry LauncherSession::geometry()
{
    const auto where = x_.geometry(*window_);
    if (!where)
        ADD_FAILURE() << "the launcher window is gone";
    return where.value_or(testsupport::WindowGeometry{});
}

Point LauncherSession::windowPosition()
{
    const auto where = geometry();
    return {where.x, where.y};
}

Point LauncherSession::pointer()
{
    const auto [x, y] = x_.pointerPosition();
    return {x, y};
}

Point LauncherSession::toScreen(Point inWindow)
{
    const Point corner = windowPosition();
    return {corner.x + inWindow.x, corner.y + inWindow.y};
}

Point LauncherSession::buttonCentre(Slot slot) { return toScreen(fixtureButtonRect(slot).centre()); }

bool LauncherSession::buttonShows(Slot slot, Rgb colour)
{
    // Off the screen nothing can be seen: not shown (describeButton says where).
    const testsupport::PixelRect button = fixtureButtonRect(slot);
    const Point corner = toScreen({button.left + margin, button.top + margin});
    const auto shot = x_.capture(corner.x, corner.y, static_cast<unsigned int>(button.width - 2 * margin),
                                 static_cast<unsigned int>(button.height - 2 * margin));
    return shot && shot->allOf(colour);
}

bool LauncherSession::waitForButton(Slot slot, Rgb colour)
{
    return waitUntil([&] { return buttonShows(slot, colour); }, screenTimeout);
}

std::string LauncherSession::describeButton(Slot slot)
{
    // Where the whole button lies, and what its centre shows when it can be seen.
    const testsupport::PixelRect button = fixtureButtonRect(slot);
    const Point corner = toScreen({button.left, button.top});
    std::string text = "button " + std::to_string(slot) + " "
                       + x_.describePlace(corner.x, corner.y, static_cast<unsigned int>(button.width),
                                          static_cast<unsigned int>(button.height));
    const Point centre = buttonCentre(slot);
    if (const auto colour = x_.pixel(centre.x, centre.y))
        text += ", its centre shows " + testsupport::toString(*colour);
    return text;
}

bool LauncherSession::waitForPosition(Point expected, std::chrono::milliseconds timeout)
{
    return waitUntil(
        [&] {
            const auto where = x_.geometry(*window_);
            return where && where->x == expected.x && where->y == expected.y;
        },
        timeout, 5ms);
}

void LauncherSession::startDrag(Point inWindow)
{
    const Point start = windowPosition();
    const Point pointer = toScreen(inWindow);
    input_.mouseMove(pointer.x, pointer.y);
    input_.mouseDown();
    for (int nudge = 1; nudge <= 20; ++nudge) {
        input_.mouseMove(pointer.x + nudge, pointer.y);
        const bool followed = waitUntil(
            [&] {
                const Point now = windowPosition();
                return now.x != start.x || now.y != start.y;
            },
            500ms, 5ms);
        if (!followed)
            continue;
        // On a busy machine the window may first move for an earlier nudge
        // while later ones are still unread: the drag stands once the
        // launcher has read them all, or a travel measured from here would
        // come out a few pixels long.
        ASSERT_NO_FATAL_FAILURE(waitUntilInputIsRead());
        return;
    }
    FAIL() << "the window does not follow a drag from window point " << inWindow.x << ", " << inWindow.y
           << " (" << describeWindow() << ")";
}

void LauncherSession::dragThrough(Point inWindow, std::span<const Point> travels, Slot restingOn)
{
    ASSERT_NO_FATAL_FAILURE(startDrag(inWindow));
    const Point origin = windowPosition();
    const Point grip = pointer();
    for (const Point travel : travels) {
        input_.mouseMove(grip.x + travel.x, grip.y + travel.y);
        EXPECT_TRUE(waitForPosition({origin.x + travel.x, origin.y + travel.y}))
            << "travel " << travel.x << ", " << travel.y << ": window at " << windowPosition().x - origin.x
            << ", " << windowPosition().y - origin.y << " from where the drag began";
    }
    input_.mouseUp();
    moveOntoButtonAfterRelease(restingOn);
}

void LauncherSession::moveOntoButtonAfterRelease(Slot slot)
{
    // Two walks at most: moves read in the release's pass drag the window
    // along, but once the launcher has read all of the first walk, that pass
    // is over and no later move drags.
    for (int walk = 0; walk < 2; ++walk) {
        const Point before = windowPosition();
        // Walked there in small steps: moves read in the release's pass
        // drag the window along, each from a point next to the grip, where
        // no button is. A jump onto the button read in that pass would find
        // the cursor over it right after a pass that ended held, which is a
        // click.
        input_.run(pointerWalk(pointer(), buttonCentre(slot)));
        ASSERT_NO_FATAL_FAILURE(waitUntilInputIsRead());
        const Point now = windowPosition();
        if (now.x == before.x && now.y == before.y) {
            ASSERT_TRUE(waitForButton(slot, buttonColours[slot][hoverPicture])) << describeButton(slot);
            return;
        }
    }
    FAIL() << "the window still follows the pointer after the release (" << describeWindow() << ")";
}

void LauncherSession::waitUntilInputIsRead()
{
    // Each pass reads every pending event, then draws a frame. The first
    // frame drawn after the input reached the display may come from a pass
    // that began reading before; the next from a pass that began after it.
    // A third allows for a launcher that runs one frame ahead of the server.
    ASSERT_TRUE(frames_) << "the launcher was not started";
    ASSERT_TRUE(frames_->waitForFrames(3, screenTimeout))
        << "the launcher draws no frames (" << describeWindow() << "); output:\n"
        << launcherOutput();
}

void LauncherSession::hoverButton(Slot slot)
{
    const Point centre = buttonCentre(slot);
    input_.mouseMove(centre.x, centre.y);
    ASSERT_TRUE(waitForButton(slot, buttonColours[slot][hoverPicture])) << describeButton(slot);
}

void LauncherSession::pressButton(Slot slot, testsupport::MouseButton button)
{
    const Point centre = buttonCentre(slot);
    input_.mouseMove(centre.x, centre.y);
    input_.mouseDown(button);
    ASSERT_TRUE(waitForButton(slot, buttonColours[slot][pressedPicture])) << describeButton(slot);
}

void LauncherSession::clickButton(Slot slot, testsupport::MouseButton button)
{
    pressButton(slot, button);
    input_.mouseUp(button);
}

void LauncherSession::tapButton(Slot slot, testsupport::MouseButton button)
{
    ASSERT_NO_FATAL_FAILURE(hoverButton(slot));
    input_.click(button);
}

std::optional<int> LauncherSession::waitForExit() { return launcher_->waitForExit(exitTimeout); }

std::optional<int> LauncherSession::exitCode() { return launcher_->waitForExit(0ms); }

bool LauncherSession::waitForStartedProgramsToEnd()
{
    return waitUntil([&] { return !anyProcessFrom(work_.path()); }, exitTimeout, 20ms);
}

std::optional<std::map<std::string, std::string>> LauncherSession::record(const std::string& program) const
{
    const auto text = testsupport::readBytes(work_.path() / (program + ".record"));
    if (!text)
        return std::nullopt;
    return testsupport::parseRecord(*text);
}

bool LauncherSession::hasRecord(const std::string& program) const
{
    return std::filesystem::exists(work_.path() / (program + ".record"));
}

std::string LauncherSession::launcherOutput() const
{
    return testsupport::readBytes(work_.path() / "launcher-output.txt").value_or("");
}

} // namespace launchertest
