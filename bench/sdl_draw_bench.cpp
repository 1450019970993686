// Drawing the Game scene's draw list with SDL's software renderer, offscreen: a steady
// frame (every texture cached, what a whole redraw costs) and a first frame (every sprite
// rasterised from its SVG), at 540 x 960 and 1080 x 1920 pixels; and the main menu, whose
// cells drift over a still backdrop, with and without the kept picture of the items that
// stay the same.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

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

} // namespace
