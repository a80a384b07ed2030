// How soon the settings dialog is on screen after a click on the launcher's
// Settings button, measured from outside on the real program.
//
// The launcher runs from its build folder with the shipped pictures and a
// fresh per-user folder, on the display that DISPLAY names. Each repetition
// presses Settings with xdotool and starts the clock when the release has
// reached the X server (xdotool syncs before it exits), then polls the screen
// until
//   - the dialog's window is mapped,
//   - its first frame is presented (the clear colour fills the drawing
//     area's corner; before that the window shows no content of its own),
//   - its controls are on screen (the grey title bar of the "Settings"
//     window; the library shows a newly auto-sized window from its second
//     frame on).
// The dialog is then closed with the window system's close request and the
// next repetition starts once the launcher is back. The first opening also
// creates the four resolution list files and is reported on its own.
//
// Usage: quorvel_dialog_open_bench [REPETITIONS]   (default 21)
#include "child_process.h"
#include "dialog_layout.h"
#include "goals.h"
#include "launcher_facts.h"
#include "polling.h"
#include "settings_text.h"
#include "statistics.h"
#include "temporary_folder.h"
#include "x_display.h"
#include "xdotool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace testsupport;
using Clock = std::chrono::steady_clock;

// How often the screen is looked at while the clock runs.
constexpr auto pollInterval = 250us;

// Milliseconds from one time to another.
double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// One opening's times from the click, in milliseconds.
struct Opening {
    double mapped = 0;
    double firstFrame = 0;
    double controls = 0;
};

class Bench {
public:
    explicit Bench(const std::string& display) : x_(display), input_(display) {}

    // Starts the launcher and waits for its window. False when it does not show.
    bool startLauncher()
    {
        const std::filesystem::path program = QUORVEL_LAUNCHER_PATH;
        ProcessOptions options;
        options.program = program;
        options.workingDirectory = program.parent_path();
        options.environment["APPDATA"] = appdata_.path().string();
        launcher_.emplace(options);

        // Shown once it stands centred on the screen, where the launcher
        // moves its window right after opening it.
        const Point centred{(static_cast<int>(x_.screenWidth()) - launcherFacts.width) / 2,
                            (static_cast<int>(x_.screenHeight()) - launcherFacts.height) / 2};
        const bool shown = waitUntil(
            [&] {
                launcherWindow_ = x_.findWindow(launcherFacts.title);
                if (!launcherWindow_)
                    return false;
                const auto where = x_.geometry(*launcherWindow_);
                return where && where->viewable && where->x == centred.x && where->y == centred.y;
            },
            30s);
        std::this_thread::sleep_for(300ms);
        return shown;
    }

    // One opening and closing; nothing when a step does not happen in time.
    std::optional<Opening> openAndClose(const DialogLayout& layout)
    {
        // Press and release Settings, each in a pass of its own.
        const auto launcher = x_.geometry(*launcherWindow_);
        if (!launcher)
            return std::nullopt;
        const Point settings = buttonRect(settingsSlot).centre();
        input_.mouseMove(launcher->x + settings.x, launcher->y + settings.y);
        std::this_thread::sleep_for(100ms);
        input_.mouseDown();
        std::this_thread::sleep_for(100ms);
        input_.mouseUp();
        const Clock::time_point click = Clock::now();

        Opening opening;
        std::optional<XWindowId> dialog;
        if (!poll([&] { return (dialog = x_.findWindow(dialogFacts.title)) && viewable(*dialog); }))
            return failed("the dialog window was not mapped");
        opening.mapped = millisecondsBetween(click, Clock::now());

        // The window may still move (it is placed right after it opens), so
        // its place is read again at every look.
        const auto dialogPixel = [&](int xInDialog, int yInDialog) -> std::optional<Rgb> {
            const auto where = x_.geometry(*dialog);
            if (!where || where->y + yInDialog >= static_cast<int>(x_.screenHeight()))
                return std::nullopt;
            return x_.pixel(where->x + xInDialog, where->y + yInDialog);
        };
        if (!poll([&] {
                return dialogPixel(dialogFacts.width - 2, dialogFacts.height - 2) == dialogColours.clear;
            }))
            return failed("no frame was presented");
        opening.firstFrame = millisecondsBetween(click, Clock::now());

        const int barX = static_cast<int>(layout.titleBar.max.x) - 4;
        const int barY = static_cast<int>((layout.titleBar.min.y + layout.titleBar.max.y) / 2);
        if (!poll([&] {
                const auto colour = dialogPixel(barX, barY);
                return colour && near(*colour, dialogColours.titleBar);
            }))
            return failed("the controls did not show");
        opening.controls = millisecondsBetween(click, Clock::now());

        // Closed; the launcher is back and settles before the next click.
        x_.sendCloseRequest(*dialog);
        if (!waitUntil([&] { return viewable(*launcherWindow_); }, 10s))
            return failed("the launcher did not come back");
        std::this_thread::sleep_for(300ms);
        return opening;
    }

    // Ends the launcher with its window's close request.
    void stopLauncher()
    {
        if (launcherWindow_)
            x_.sendCloseRequest(*launcherWindow_);
        if (launcher_)
            launcher_->waitForExit(10s);
    }

private:
    static std::optional<Opening> failed(const char* what)
    {
        std::fprintf(stderr, "%s\n", what);
        return std::nullopt;
    }

    bool viewable(XWindowId window)
    {
        const auto where = x_.geometry(window);
        return where && where->viewable;
    }

    // Polls `condition` at a high rate, for at most ten seconds.
    template <class Condition>
    static bool poll(Condition condition)
    {
        return waitUntil(condition, 10s, pollInterval);
    }

    XDisplay x_;
    Xdotool input_;
    TemporaryFolder appdata_{"quorvel-bench-"};
    std::optional<ChildProcess> launcher_;
    std::optional<XWindowId> launcherWindow_;
};

// One row: the first opening, then the median and range of the later ones.
void printRow(const char* name, double first, const std::vector<double>& later)
{
    const bench::Spread figures = bench::spread(later);
    std::printf("  %-34s %9.1f %9.1f %9.1f %9.1f\n", name, first, figures.median, figures.min, figures.max);
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(2, std::atoi(argv[1])) : 21;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr) {
        std::fprintf(stderr, "DISPLAY is not set\n");
        return 1;
    }

    // Where the title bar is, from the dialog's own layout (first-run state).
    const DialogLayout layout = measureDialog(firstRun1920x1080);

    Bench bench(display);
    if (!bench.startLauncher()) {
        std::fprintf(stderr, "the launcher did not show (are its pictures next to it?)\n");
        return 1;
    }
    std::vector<Opening> openings;
    for (int n = 0; n < repetitions; ++n) {
        const std::optional<Opening> opening = bench.openAndClose(layout);
        if (!opening) {
            std::fprintf(stderr, "opening %d did not complete\n", n + 1);
            bench.stopLauncher();
            return 1;
        }
        openings.push_back(*opening);
    }
    bench.stopLauncher();

    std::vector<double> mapped, firstFrame, controls;
    for (std::size_t n = 1; n < openings.size(); ++n) {
        mapped.push_back(openings[n].mapped);
        firstFrame.push_back(openings[n].firstFrame);
        controls.push_back(openings[n].controls);
    }
    std::printf("Click on Settings to the dialog on screen (ms), %d openings in one run\n", repetitions);
    std::printf("  %-34s %9s %9s %9s %9s\n", "", "first", "median", "min", "max");
    printRow("window mapped", openings[0].mapped, mapped);
    printRow("first frame presented", openings[0].firstFrame, firstFrame);
    char controlsName[64];
    std::snprintf(controlsName, sizeof controlsName, "controls on screen (goal: %.0f ms)",
                  bench::goals::controlsOnScreenMs);
    printRow(controlsName, openings[0].controls, controls);
    std::printf("  (first: the first opening, which also creates the resolution list files;\n"
                "   median, min and max over the %zu later openings)\n",
                controls.size());
    return 0;
}
