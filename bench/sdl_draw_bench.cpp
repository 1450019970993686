// Drawing the Game scene's draw list with SDL's software renderer, offscreen: a steady
// frame (every texture cached, what a whole redraw costs) and a first frame (every sprite
// rasterised from its SVG), at 540 x 960 and 1080 x 1920 pixels; and the main menu, whose
// cells drift over a still backdrop, with and without the kept picture of the items that
// stay the same; and the menu and a drag painted as the window paints them, only the areas
// that changed, beside the same frames painted whole.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ui/event_system.hpp"
#include "platform/sdl/offscreen.hpp"
#include "scene_fixture.hpp"

namespace {

/// A renderer of the scale's size, with the scene stepped 30 frames at that size.
std::unique_ptr<engine::sdl::OffscreenRenderer> rendererFor(bench::SceneFixture& scene, int scale,
                                                            bool keep = false) {
    std::string error;
    auto r =
        engine::sdl::OffscreenRenderer::create(scene.engine(), {540 * scale, 960 * scale}, error,
                                               engine::sdl::OffscreenOptions().withKeptItems(keep));
    if (!r) throw std::runtime_error(error);
    scene.step(30);
    return r;
}

void BM_DrawGameSceneSteady(benchmark::State& state) {
    bench::SceneFixture scene("Game", 3, 30);
    auto renderer = rendererFor(scene, static_cast<int>(state.range(0)));
    renderer->draw(); // fills the caches
    for (auto _ : state)
        renderer->draw();
}
BENCHMARK(BM_DrawGameSceneSteady)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DrawGameSceneFirstFrame(benchmark::State& state) {
    bench::SceneFixture scene("Game", 3, 30);
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto renderer = rendererFor(scene, scale); // empty caches
        renderer->draw();
    }
}
BENCHMARK(BM_DrawGameSceneFirstFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A frame of the menu after its opening movements: one headless step, then the paint.
void BM_DrawMainMenuDrifting(benchmark::State& state) {
    bench::SceneFixture scene("MainMenu", 3, 120);
    auto renderer = rendererFor(scene, 1, state.range(0) != 0);
    renderer->draw();
    for (auto _ : state) {
        scene.step(1);
        renderer->draw();
    }
}
BENCHMARK(BM_DrawMainMenuDrifting)->ArgName("keep")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The window's way (areas:1, only what changed) or every changed frame painted whole.
std::unique_ptr<engine::sdl::OffscreenRenderer> windowRenderer(bench::SceneFixture& scene,
                                                               bool areas) {
    std::string error;
    auto r = engine::sdl::OffscreenRenderer::create(
        scene.engine(), {540, 960}, error,
        engine::sdl::OffscreenOptions().withOpaqueSurface(true).withChangedAreasOnly(areas));
    if (!r) throw std::runtime_error(error);
    r->drawChanges();
    return r;
}

// A frame of the settled menu, stepped and painted as the window paints it.
void BM_DrawMainMenuChanges(benchmark::State& state) {
    bench::SceneFixture scene("MainMenu", 3, 300);
    auto renderer = windowRenderer(scene, state.range(0) != 0);
    std::int64_t pixels = 0;
    for (auto _ : state) {
        scene.step(1);
        if (renderer->drawChanges()) pixels += renderer->paintedPixels();
    }
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawMainMenuChanges)->ArgName("areas")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame of a piece dragged over the board, stepped and painted as the window paints it.
void BM_DrawGameDragChanges(benchmark::State& state) {
    bench::SceneFixture scene("Game", 3, 60);
    auto renderer = windowRenderer(scene, state.range(0) != 0);
    auto& events = scene.engine().system<engine::EventSystem>();
    const engine::Vec2 start = scene.screenOf(scene.piece(0).cells().front()->position());
    events.press(start);
    scene.step();
    float dy = 0;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        dy = dy > 400 ? 0 : dy + 3;
        events.move({start.x, start.y - 100 - dy});
        scene.step();
        if (renderer->drawChanges()) pixels += renderer->paintedPixels();
    }
    events.release({start.x, start.y - 100});
    scene.step();
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawGameDragChanges)->ArgName("areas")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
