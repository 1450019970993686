// Drawing the Game scene's draw list with SDL's software renderer, offscreen: a steady
// frame (every texture cached, what a redraw costs) and a first frame (every sprite
// rasterised from its SVG), at 540 x 960 and 1080 x 1920 pixels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/draw_list.hpp"
#include "engine/engine.hpp"
#include "engine/headless/headless_runner.hpp"
#include "engine/sdl/offscreen.hpp"
#include "game/game_types.hpp"

namespace {

class GameScene {
public:
    GameScene() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quorbel-bench-draw-" + std::to_string(::getpid()));
        engine::EngineOptions options;
        options.assetsDir = QUORBEL_ASSETS_DIR;
        options.dataDir = folder_ / "data";
        options.seed = 3;
        engine_ = std::make_unique<engine::Engine>(options, quorbel::gameRegistry());
        if (!engine_->loadSceneNow("Game")) throw std::runtime_error("the Game scene did not load");
        engine::headless::HeadlessRunner(*engine_).step(30);
    }
    ~GameScene() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    /// A renderer of the scale's size, with the scene stepped 30 frames at that size.
    std::unique_ptr<engine::sdl::OffscreenRenderer> renderer(int scale) {
        std::string error;
        auto r =
            engine::sdl::OffscreenRenderer::create(*engine_, {540 * scale, 960 * scale}, error);
        if (!r) throw std::runtime_error(error);
        engine::headless::HeadlessRunner(*engine_).step(30);
        return r;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_DrawGameSceneSteady(benchmark::State& state) {
    GameScene scene;
    auto renderer = scene.renderer(static_cast<int>(state.range(0)));
    renderer->draw(); // fills the caches
    for (auto _ : state)
        renderer->draw();
}
BENCHMARK(BM_DrawGameSceneSteady)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DrawGameSceneFirstFrame(benchmark::State& state) {
    GameScene scene;
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto renderer = scene.renderer(scale); // empty caches
        renderer->draw();
    }
}
BENCHMARK(BM_DrawGameSceneFirstFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
