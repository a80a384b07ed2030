// How fast the per-triangle renderer puts a settings-dialog frame on an
// off-screen SFML target, against one batched sf::VertexArray draw of the
// same triangles as the floor of what SFML can do with them.
//
// The frame is the dialog's own, recorded from the real library through the
// dialog probe, with the Resolution list of the 4x3 aspect ratio open (its 11
// rows, 7 shown, with a scrollbar).
#include "dialog/dialog_constants.h"
#include "draw_data_lists.h"
#include "frame_time_reporter.h"
#include "headless_dialog.h"
#include "imgui_sfml/imgui_sfml.h"
#include "settings/resolution_catalogue.h"
#include "sfml_graphics.h"
#include "temporary_app_data.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace dialog;
using namespace settings;
using namespace testsupport;
using imgui_sfml::renderDrawData;

/// A frame's draw data, deep-copied so that it outlives the library's frame.
class RecordedFrame {
public:
    /// Copies every list of `source`.
    explicit RecordedFrame(const ImDrawData& source)
    {
        for (int n = 0; n < source.CmdListsCount; ++n)
            owned.emplace_back(source.CmdLists[n]->CloneOutput());
        for (const auto& list : owned)
            lists.push_back(list.get());
        copy.Valid = true;
        setDrawLists(copy, lists);
    }

    /// The copy, as renderDrawData takes it.
    ImDrawData* data() { return &copy; }

    /// The number of triangles the commands draw.
    int triangles() const
    {
        unsigned int indices = 0;
        for (const ImDrawList* list : lists)
            imgui_sfml::forEachCommand(
                *list, [&](const ImDrawCmd& command, unsigned int) { indices += command.ElemCount; });
        return static_cast<int>(indices / 3);
    }

private:
    struct ListDeleter {
        void operator()(ImDrawList* list) const { IM_DELETE(list); }
    };
    std::vector<std::unique_ptr<ImDrawList, ListDeleter>> owned;
    std::vector<ImDrawList*> lists;
    ImDrawData copy;
};

/// Records the draw data of a dialog frame with the Resolution list of the
/// 4x3 aspect ratio (11 rows) open and the cursor over one of its rows.
std::unique_ptr<RecordedFrame> recordFrameWithOpenList(HeadlessDialog& dialog)
{
    dialog.settings() = GraphicsSettings{};
    dialog.settings().aspectRatio = AspectRatio4x3;
    dialog.step({nowhere});
    dialog.step({nowhere});
    const ControlRect resolution = dialog.control(resolutionLabel);
    const sf::Vector2i press = resolution.pressPoint();
    const sf::Vector2i row(press.x,
                           static_cast<int>(resolution.max.y + 2.5f * ImGui::GetTextLineHeightWithSpacing()));
    dialog.click(press);
    dialog.step({row});
    dialog.step({row});
    return std::make_unique<RecordedFrame>(*ImGui::GetDrawData());
}

/// The off-screen target, the dialog opening whose font texture draws, and
/// the recorded frame.
struct Scene {
    sf::RenderTexture target;
    HeadlessDialog dialog;
    const sf::Texture& fontTexture = dialog.texture();
    std::unique_ptr<RecordedFrame> frame;

    /// Clears the target, draws with `draw`, presents and waits for the GPU
    /// (a software rasteriser here) to finish, so that its work is counted.
    template <typename Draw>
    void renderFrame(Draw&& draw)
    {
        target.clear(dialogClearColour);
        draw();
        target.display();
        glFinish();
    }
};

/// The floor: every triangle of the draw data in one vertex array, coloured
/// by the same rule (third vertex, opaque), texture coordinates in texels.
void drawBatched(Scene& scene, sf::VertexArray& batch)
{
    batch.clear();
    const sf::Vector2f size(scene.fontTexture.getSize());
    const ImDrawData& drawData = *scene.frame->data();
    for (int n = 0; n < drawData.CmdListsCount; ++n) {
        const ImDrawList& list = *drawData.CmdLists[n];
        for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
            const ImU32 colour = list.VtxBuffer[list.IdxBuffer[i + 2]].col;
            const sf::Color fill(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
            for (int k = 0; k < 3; ++k) {
                const ImDrawVert& vertex = list.VtxBuffer[list.IdxBuffer[i + k]];
                batch.append(sf::Vertex{sf::Vector2f(vertex.pos.x, vertex.pos.y), fill,
                                        sf::Vector2f(vertex.uv.x * size.x, vertex.uv.y * size.y)});
            }
        }
    }
    scene.target.draw(batch, sf::RenderStates(&scene.fontTexture));
}

void perTriangle(benchmark::State& state, Scene& scene)
{
    for (auto _ : state)
        scene.renderFrame([&] { renderDrawData(scene.frame->data(), scene.target, scene.fontTexture); });
    state.counters["triangles"] = scene.frame->triangles();
}

void batched(benchmark::State& state, Scene& scene)
{
    sf::VertexArray batch(sf::PrimitiveType::Triangles);
    for (auto _ : state)
        scene.renderFrame([&] { drawBatched(scene, batch); });
    state.counters["triangles"] = scene.frame->triangles();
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
    if (!testsupport::resizeTarget(scene.target, {dialogWidth, dialogHeight})) {
        std::fprintf(stderr, "no off-screen target\n");
        return 1;
    }
    scene.frame = recordFrameWithOpenList(scene.dialog);
    if (!isDropDownOpen()) {
        std::fprintf(stderr, "the Resolution list did not open\n");
        return 1;
    }

    const char* const perTriangleName = "renderDrawData (per triangle)";
    const char* const batchedName = "one sf::VertexArray draw (floor)";
    benchmark::RegisterBenchmark(perTriangleName, perTriangle, std::ref(scene))
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(batchedName, batched, std::ref(scene))
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();

    bench::FrameTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::optional<bench::FrameTime> slow = reporter.median(perTriangleName);
    const std::optional<bench::FrameTime> floor = reporter.median(batchedName);
    if (!slow || !floor || slow->real <= 0 || floor->real <= 0 || floor->cpu <= 0) {
        std::fprintf(stderr, "no figures: a benchmark did not run to its end\n");
        return 1;
    }
    const int triangles = scene.frame->triangles();
    std::printf("\nDialog frame with the Resolution list open (%d rows), %u x %u off-screen target\n",
                resolutionList(AspectRatio4x3).count(), dialogWidth, dialogHeight);
    std::printf("  triangles per frame:               %d in %d draw lists\n", triangles,
                scene.frame->data()->CmdListsCount);
    std::printf("  time per frame                     wall-clock     drawing thread CPU\n");
    std::printf("  renderDrawData, per triangle:      %8.1f us     %8.1f us\n", slow->real, slow->cpu);
    std::printf("  one batched sf::VertexArray draw:  %8.1f us     %8.1f us\n", floor->real, floor->cpu);
    std::printf("  ratio per triangle / batched:      %8.1f        %8.1f\n", slow->real / floor->real,
                slow->cpu / floor->cpu);
    std::printf("  per triangle:                      %8.2f us     %8.2f us\n", slow->real / triangles,
                slow->cpu / triangles);
    std::printf("  (medians of %zu repetitions)\n", reporter.repetitions(perTriangleName));
    return 0;
}
