// The Game scene headless: one frame while the player thinks, one frame during a drag,
// and one whole turn from the drop to the end-of-game check.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/Grid.hpp"
#include "board/Shape.hpp"
#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "engine/event_system.hpp"
#include "engine/headless/headless_runner.hpp"
#include "events/GameEvents.hpp"
#include "game/game_types.hpp"

namespace {

struct GameScene {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "quorbel-bench-data";
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::headless::HeadlessRunner> runner;

    GameScene() {
        engine::EngineOptions options;
        options.assetsDir = QUORBEL_ASSETS_DIR;
        options.dataDir = data;
        options.seed = 1;
        engine = std::make_unique<engine::Engine>(options, quorbel::gameRegistry());
        runner = std::make_unique<engine::headless::HeadlessRunner>(*engine);
        engine->loadSceneNow("Game");
        runner->step(3);
    }
    quorbel::Grid& grid() { return *engine->find("Canvas/Board")->getComponent<quorbel::Grid>(); }
    quorbel::Shape& piece(int i) {
        return *engine->find("Canvas/Shape" + std::to_string(i + 1))
                    ->getComponent<quorbel::Shape>();
    }
    engine::Vec2 screenOf(engine::Vec3 world) {
        return engine->system<engine::Display>().camera().worldToScreen(world);
    }
};

void BM_GameFrameIdle(benchmark::State& state) {
    GameScene game;
    for (auto _ : state)
        game.runner->step(1);
}
BENCHMARK(BM_GameFrameIdle);

void BM_GameFrameDuringDrag(benchmark::State& state) {
    GameScene game;
    auto& events = game.engine->system<engine::EventSystem>();
    const engine::Vec2 start = game.screenOf(game.piece(0).cells().front()->position());
    events.press(start);
    game.runner->step(1);
    float dy = 0;
    for (auto _ : state) {
        dy = dy > 400 ? 0 : dy + 3;
        events.move({start.x, start.y - 100 - dy});
        game.runner->step(1);
    }
    events.release({start.x, start.y - 100});
    game.runner->step(1);
}
BENCHMARK(BM_GameFrameDuringDrag);

// A whole turn through the real components: the piece is moved over the board and the
// contact step run, then the drop raises the event; the board places it, clears lines,
// pays and checks the end of the game. The board is emptied again outside the timing.
void BM_WholeTurn(benchmark::State& state) {
    GameScene game;
    quorbel::Grid& grid = game.grid();
    quorbel::Shape& piece = game.piece(0);
    const auto* type = game.engine->registry().find<quorbel::ShapeData>();
    engine::Ref<quorbel::ShapeData> single = &dynamic_cast<quorbel::ShapeData&>(
        game.engine->assets().asset("data/shapes/single.asset.json", *type));
    for (int s = 0; s < 8; ++s)
        grid.square(static_cast<std::size_t>(s))
            .PlaceShapeOnBoard(quorbel::Config::SquareColor::Red);
    for (auto _ : state) {
        state.PauseTiming();
        piece.RequestNewShape(single);
        for (int s = 0; s < 8; ++s)
            grid.square(static_cast<std::size_t>(s))
                .PlaceShapeOnBoard(quorbel::Config::SquareColor::Red);
        grid.square(8).Selected = true; // as the contact step leaves it under the dropped cell
        piece.gameObject().setLocalPosition({0, 0, 0});
        state.ResumeTiming();
        quorbel::GameEvents::CheckIfShapeCanBePlaced.raise();
        state.PauseTiming();
        game.runner->step(1); // effects made by the turn start and remove themselves in time
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeTurn);

void BM_LoadGameScene(benchmark::State& state) {
    GameScene game;
    for (auto _ : state) {
        game.engine->loadSceneNow("Game");
        game.runner->step(1);
    }
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

} // namespace
