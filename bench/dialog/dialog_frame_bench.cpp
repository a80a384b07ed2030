// The settings dialog's steady frame time, built in-process into a real
// 530 x 420 "Game Settings" window: per frame the library's frame with the
// dialog's own controls, the clear, the event poll, the per-triangle draw and
// the present, as the dialog's loop does them. The shipped program has no
// switch for this; the controls, colours, context and layout are the
// dialog's own (through the tests' headless opening), only the mouse is
// written into the library's input record instead of arriving as events.
//
// Two cases: the first-run 16:9 dialog with its Resolution list open (8
// entries, 7 rows shown, with a scrollbar), and the same dialog with every
// list closed.
#include "draw_renderer.h"
#include "frame_time_reporter.h"
#include "headless_dialog.h"
#include "temporary_app_data.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

// The first-run record of a 1920 x 1080 desktop.
const GraphicsSettings firstRun{1280, 720, 0, 1, 1, 1, 1};

// A point away from every control and list.
const sf::Vector2i away{500, 400};

// The dialog's window and one headless-driven opening of its controls.
struct Scene {
    sf::RenderWindow window{sf::VideoMode(530, 420, 32), "Game Settings", sf::Style::Titlebar | sf::Style::Close};
    HeadlessDialog dialog;
    GraphicsSettings settings = firstRun;

    // One frame of the dialog's loop, with the pointer at `mouse` and the
    // left button as given.
    void frame(sf::Vector2i mouse, bool leftDown = false)
    {
        window.clear(sf::Color(240, 240, 240, 255));
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        dialog.frame(settings, mouse, leftDown);
        renderDrawData(ImGui::GetDrawData(), window, dialog.texture());
        window.display();
    }

    // Triangles in the last frame.
    int triangles() const { return ImGui::GetDrawData()->TotalIdxCount / 3; }
};

void listOpen(benchmark::State& state, Scene& scene)
{
    // Opened the way a player opens it, then left alone. (The benchmark
    // calls this more than once; the list may be open already.)
    if (!scene.dialog.openListRect()) {
        scene.frame(away);
        scene.frame(away);
        const sf::Vector2i press = scene.dialog.control("Resolution").pressPoint();
        for (bool down : {false, true, false})
            scene.frame(press, down);
        scene.frame(away);
    }
    if (!scene.dialog.openListRect()) {
        state.SkipWithError("the Resolution list did not open");
        return;
    }
    for (auto _ : state)
        scene.frame(away);
    state.counters["triangles"] = scene.triangles();
}

void listsClosed(benchmark::State& state, Scene& scene)
{
    // A click on the empty area closes an open list.
    for (bool down : {false, true, false})
        scene.frame(away, down);
    if (scene.dialog.openListRect()) {
        state.SkipWithError("a list stayed open");
        return;
    }
    for (auto _ : state)
        scene.frame(away);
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

    // The opening reads its resolution lists from a per-user folder of its own.
    const testsupport::TemporaryAppData appdata(testsupport::TemporaryAppData::GameFolder::created,
                                                "quorvel-bench-");

    Scene scene;
    const char* const openName = "dialog frame, Resolution list open";
    const char* const closedName = "dialog frame, lists closed";
    benchmark::RegisterBenchmark(openName, listOpen, std::ref(scene))->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark(closedName, listsClosed, std::ref(scene))
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();

    FrameTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nSettings dialog frame in a real 530 x 420 window (build, draw per triangle, present)\n");
    for (const char* name : {openName, closedName}) {
        const double frame = reporter.times[name].real;
        std::printf("  %-38s %8.2f ms per frame  (%.0f frames per second)\n", name, frame / 1000.0,
                    frame > 0 ? 1e6 / frame : 0.0);
    }
    return 0;
}
