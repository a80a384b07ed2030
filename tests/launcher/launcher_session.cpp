// Running the launcher program under test and watching it from outside.
#include "launcher_session.h"

#include "files.h"
#include "polling.h"
#include "standin_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace launchertest {

using testsupport::buttonFacts;
using testsupport::hoverPicture;
using testsupport::launcherFacts;
using testsupport::normalPicture;
using testsupport::pressedPicture;
using testsupport::Screenshot;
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

// A process as failure messages name it: "process 4242 (GameEngine.exe:
// /tmp/quorvel-work-1/GameEngine.exe)".
std::string describeProcess(const std::filesystem::path& entry)
{
    std::string name;
    std::getline(std::ifstream(entry / "comm"), name);
    std::error_code gone;
    const std::filesystem::path program = std::filesystem::read_symlink(entry / "exe", gone);
    return "process " + entry.filename().string() + " (" + name
           + (gone ? std::string() : ": " + program.string()) + ")";
}

// The first live process that works in `folder` or runs a file that lies in
// it, described; nothing when there is none. Processes that are gone, ended
// (zombies) or not ours to look at do not count.
std::optional<std::string> processFrom(const std::filesystem::path& folder)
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
            return describeProcess(entry->path());
        const fs::path program = fs::read_symlink(entry->path() / "exe", gone);
        if (!gone && fs::equivalent(program.parent_path(), folder, gone))
            return describeProcess(entry->path());
    }
    return std::nullopt;
}

// What a colour is to a button, for failure messages: "its hover picture
// (110, 150, 250)", "the background (20, 30, 80)", or the colour alone.
std::string pictureName(Slot slot, Rgb colour)
{
    static constexpr std::array<const char*, testsupport::pictureKindCount> kinds{"normal", "hover",
                                                                                  "pressed"};
    for (int kind = 0; kind < testsupport::pictureKindCount; ++kind)
        if (colour == buttonColours[slot][kind])
            return std::string("its ") + kinds[kind] + " picture " + testsupport::toString(colour);
    if (colour == backgroundColour)
        return "the background " + testsupport::toString(colour);
    return testsupport::toString(colour);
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
    if (const auto ended = describeEnd()) {
        seen = *ended;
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
    return frames_->settledOrNotYet(seen, seen);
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

std::optional<Screenshot> LauncherSession::captureButton(Slot slot)
{
    const testsupport::PixelRect button = fixtureButtonRect(slot);
    const Point corner = toScreen({button.left + margin, button.top + margin});
    return x_.capture(corner.x, corner.y, static_cast<unsigned int>(button.width - 2 * margin),
                      static_cast<unsigned int>(button.height - 2 * margin));
}

bool LauncherSession::buttonShows(Slot slot, Rgb colour)
{
    // Off the screen nothing can be seen: not shown (describeButton says where).
    const auto inside = captureButton(slot);
    return inside && inside->allOf(colour);
}

testing::AssertionResult LauncherSession::waitForButton(Slot slot, Rgb colour)
{
    // Frames are counted from here, after the input that the wait is for
    // reached the display.
    testsupport::FrameWatch frames(display_, *window_);
    std::string seen;
    const Seen shown = waitUntil([&] { return lookAtButton(slot, colour, frames, seen); }, screenTimeout);
    if (testsupport::isMet(shown))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waiting for " << pictureName(slot, colour) << ": " << seen
                                       << (shown == Seen::notYet ? ", when the wait's limit ran out" : "");
}

Seen LauncherSession::lookAtButton(Slot slot, Rgb colour, testsupport::FrameWatch& frames, std::string& seen)
{
    // A launcher that has ended shows nothing more.
    if (const auto ended = describeEnd()) {
        seen = *ended;
        return Seen::settledOtherwise;
    }
    const auto inside = captureButton(slot);
    if (inside && inside->allOf(colour))
        return Seen::met;
    seen = describeButton(slot, inside);
    return frames.settledOrNotYet(inside ? testsupport::fingerprint(*inside) : seen, seen);
}

std::string LauncherSession::describeButton(Slot slot) { return describeButton(slot, captureButton(slot)); }

std::string LauncherSession::describeButton(Slot slot, const std::optional<Screenshot>& inside)
{
    // Where the whole button lies.
    const testsupport::PixelRect button = fixtureButtonRect(slot);
    const Point corner = toScreen({button.left, button.top});
    std::string text = "button " + std::to_string(slot) + " (" + buttonFacts[slot].name + ") "
                       + x_.describePlace(corner.x, corner.y, static_cast<unsigned int>(button.width),
                                          static_cast<unsigned int>(button.height));
    if (!inside)
        return text + ", its inside not wholly on the screen";

    // The picture its inside shows; else how it differs from the closest.
    Rgb closest = backgroundColour;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const Rgb candidate : {buttonColours[slot][normalPicture], buttonColours[slot][hoverPicture],
                                buttonColours[slot][pressedPicture], backgroundColour}) {
        const std::size_t differing =
            testsupport::countPixels(*inside, [candidate](Rgb pixel) { return pixel != candidate; });
        if (differing < fewest) {
            fewest = differing;
            closest = candidate;
        }
    }
    if (fewest == 0)
        return text + ", its inside shows " + pictureName(slot, closest);
    return text + ", its inside shows none of its pictures; against " + pictureName(slot, closest) + ", "
           + testsupport::describeDifferences(*inside, closest);
}

testing::AssertionResult LauncherSession::waitForPosition(Point expected, std::chrono::milliseconds timeout)
{
    // Without a window manager nothing but the program moves its window, so
    // a place that holds while it presents frames is where the window
    // rests. A manager moves windows at its own pace, which the program's
    // frames do not bound: there the wait runs to its limit.
    std::unique_ptr<testsupport::FrameWatch> frames;
    if (!manager_)
        frames = std::make_unique<testsupport::FrameWatch>(display_, *window_);
    std::string seen;
    const Seen reached = waitUntil(
        [&] {
            if (const auto ended = describeEnd()) {
                seen = *ended;
                return Seen::settledOtherwise;
            }
            const auto where = x_.geometry(*window_);
            if (where && where->x == expected.x && where->y == expected.y)
                return Seen::met;
            seen = "its " + x_.describe(where);
            return frames ? frames->settledOrNotYet(seen, seen) : Seen::notYet;
        },
        timeout, 5ms);
    if (testsupport::isMet(reached))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the launcher's top-left corner did not come to " << expected.x << ", " << expected.y << ": "
           << seen << (reached == Seen::notYet ? ", when the wait's limit ran out" : "");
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
            ASSERT_TRUE(waitForButton(slot, buttonColours[slot][hoverPicture]));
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
    ASSERT_TRUE(waitForButton(slot, buttonColours[slot][hoverPicture]));
}

void LauncherSession::pressButton(Slot slot, testsupport::MouseButton button)
{
    const Point centre = buttonCentre(slot);
    input_.mouseMove(centre.x, centre.y);
    input_.mouseDown(button);
    ASSERT_TRUE(waitForButton(slot, buttonColours[slot][pressedPicture]));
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

std::optional<std::string> LauncherSession::describeEnd()
{
    const std::optional<int> status = exitCode();
    if (!status)
        return std::nullopt;
    return "the launcher ended with exit status " + std::to_string(*status);
}

testing::AssertionResult LauncherSession::waitForStartedProgramsToEnd()
{
    std::optional<std::string> running;
    const bool ended = waitUntil(
        [&] {
            running = processFrom(work_.path());
            return !running;
        },
        exitTimeout, 20ms);
    if (ended)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << *running << " still runs after "
           << std::chrono::duration_cast<std::chrono::seconds>(exitTimeout).count()
           << " s, working in or started from the launcher's folder " << work_.path().string()
           << "; the launcher's output (its started programs write there too):\n"
           << launcherOutput();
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
