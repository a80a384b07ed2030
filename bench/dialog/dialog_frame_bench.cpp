// The settings dialog's steady frame time on a real 530 x 420 "Game
// Settings" window: the dialog's own frame (DialogOpening::frame: frame time,
// input hand-over, clear, the window's events, controls, per-triangle draw,
// present), as SettingsDialog::run makes it, on a window made here. The
// shipped program has no switch for this. The list is opened with mouse
// events made here (the dialog probe); the timed frames read the window's
// own events, as the dialog's loop does.
//
// Two cases: the first-run 16:9 dialog with its Resolution list open (8
// entries, 7 rows shown, with a scrollbar), and the same dialog with every
// list closed.
#include "dialog/dialog_constants.h"
#include "frame_time_reporter.h"
#include "headless_dialog.h"
#include "sfml_layer/graphics.h"
#include "temporary_app_data.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

using namespace dialog;
using namespace settings;
using namespace testsupport;

// The first-run record of a 1920 x 1080 desktop.
const GraphicsSettings firstRun{1280, 720, 0, 1, 1, 1, 1};

// A point away from every control and list.
const sf::Vector2i away{500, 400};

// The dialog's window and one opening of the dialog on it.
struct Scene {
    sf::RenderWindow window{sfml_layer::videoMode({dialogWidth, dialogHeight}), dialogTitle,
                            sf::Style::Titlebar | sf::Style::Close};
    HeadlessDialog dialog;

    Scene() { dialog.settings() = firstRun; }

    // One frame of the dialog's loop: the window's events, drawn on it.
    void frame() { dialog.frame(FrameEvents(window), FrameCanvas(window)); }

    // Triangles in the last frame.
    int triangles() const { return ImGui::GetDrawData()->TotalIdxCount / 3; }
};

void listOpen(benchmark::State& state, Scene& scene)
{
    // Opened the way a player opens it, then left alone. (The benchmark
    // calls this more than once; the list may be open already.)
    if (!isDropDownOpen()) {
        scene.dialog.step({away});
        scene.dialog.step({away});
        scene.dialog.click(scene.dialog.control(resolutionLabel).pressPoint());
        scene.dialog.step({away});
        scene.dialog.step({away});
    }
    if (!openListRect()) {
        state.SkipWithError("the Resolution list did not open");
        return;
    }
    for (auto _ : state)
        scene.frame();
    state.counters["triangles"] = scene.triangles();
}

void listsClosed(benchmark::State& state, Scene& scene)
{
    // A click on the empty area closes an open list.
    scene.dialog.click(away);
    if (isDropDownOpen()) {
        state.SkipWithError("a list stayed open");
        return;
    }
    for (auto _ : state)
        scene.frame();
    state.counters["triangles"] = scene.triangles();
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "DISPLAY is not set\n");
        return 1;
    }

    // The opening reads its settings file and resolution lists from a
    // per-user folder of its own.
    const TemporaryAppData appdata(TemporaryAppData::GameFolder::created, "quorvel-bench-");

    Scene scene;
    const char* const openName = "dialog frame, Resolution list open";
    const char* const closedName = "dialog frame, lists closed";
    benchmark::RegisterBenchmark(openName, listOpen, std::ref(scene))
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(closedName, listsClosed, std::ref(scene))
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();

    bench::FrameTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nSettings dialog frame in a real %u x %u window (build, draw per triangle, present)\n",
                dialogWidth, dialogHeight);
    bool complete = true;
    for (const char* name : {openName, closedName}) {
        const std::optional<bench::FrameTime> frame = reporter.median(name);
        if (!frame || frame->real <= 0) {
            std::printf("  %-38s no figure (the benchmark did not run to its end)\n", name);
            complete = false;
            continue;
        }
        std::printf("  %-38s %8.2f ms per frame  (%.0f frames per second), %.0f triangles\n", name,
                    frame->real / 1000.0, 1e6 / frame->real, reporter.counter(name, "triangles"));
    }
    std::printf("  (medians of %zu repetitions)\n", reporter.repetitions(openName));
    return complete ? 0 : 1;
}
