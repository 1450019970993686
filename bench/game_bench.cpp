// Whole scenes headless: a frame of the Game scene while the player thinks and during a
// drag, a still main menu, one whole turn from the drop to the end-of-game check, loading
// the Game and MainMenu scenes, and the preferences store's sets.
#include <benchmark/benchmark.h>

#include "engine/ui/draw_list.hpp"
#include "engine/ui/event_system.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/events/GameEvents.hpp"
#include "game/scoring/BestScoreData.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "scene_fixture.hpp"

namespace {

using bench::SceneFixture;

// With drawList:1 the draw list takes part too, as it does under a window. A first game
// shows the hint's hand moving from the tray to the board; a returning player (hintSeen:1)
// sees a still screen, where nothing drawn changes from one frame to the next.
void BM_GameFrameIdle(benchmark::State& state) {
    const bool hintSeen = state.range(1) != 0;
    SceneFixture game("Game", 1, 3, [hintSeen](engine::Engine& e) {
        if (hintSeen) e.prefs().setInt(quorbel::keys::kHintSeen, 1);
    });
    if (state.range(0) != 0) game.engine().system<engine::DrawList>();
    game.step();
    for (auto _ : state)
        game.step();
}
BENCHMARK(BM_GameFrameIdle)->ArgNames({"drawList", "hintSeen"})->ArgsProduct({{0, 1}, {0, 1}});

void BM_GameFrameDuringDrag(benchmark::State& state) {
    SceneFixture game("Game");
    if (state.range(0) != 0) game.engine().system<engine::DrawList>();
    auto& events = game.engine().system<engine::EventSystem>();
    const engine::Vec2 start = game.screenOf(game.piece(0).cells().front()->position());
    events.press(start);
    game.step();
    float dy = 0;
    for (auto _ : state) {
        dy = dy > 400 ? 0 : dy + 3;
        events.move({start.x, start.y - 100 - dy});
        game.step();
    }
    events.release({start.x, start.y - 100});
    game.step();
}
BENCHMARK(BM_GameFrameDuringDrag)->ArgName("drawList")->Arg(0)->Arg(1);

// The menu after its entrance animations have ended (a few seconds of frames). Its
// background cells drift for ever, so its picture still changes every frame.
void BM_MainMenuFrameStill(benchmark::State& state) {
    SceneFixture menu("MainMenu", 1, 600);
    if (state.range(0) != 0) menu.engine().system<engine::DrawList>();
    menu.step();
    for (auto _ : state)
        menu.step();
}
BENCHMARK(BM_MainMenuFrameStill)->ArgName("drawList")->Arg(0)->Arg(1);

// A whole turn through the real components: the drop raises the event; the board places
// the piece, clears the completed row with its effects (clones of a template), pays and
// checks the end of the game. Between turns, outside the timing, the row is filled
// again, a new single-square piece dealt and a frame run so that the effects start and
// later remove themselves. With beatsBest:1 every turn raises the best score, which is
// written to its file and flushed to the disk; with 0 the best score is out of reach.
void BM_WholeTurn(benchmark::State& state) {
    SceneFixture game("Game");
    if (state.range(0) == 0) {
        quorbel::BinaryDataStream::Save(game.engine(), quorbel::BestScoreData{1 << 30}, "bsdat");
        game.engine().loadSceneNow("Game");
        game.step(3);
    }
    quorbel::Grid& grid = game.grid();
    quorbel::Shape& piece = game.piece(0);
    const engine::Ref<quorbel::ShapeData> single = game.shape("single");
    for (auto _ : state) {
        state.PauseTiming();
        piece.RequestNewShape(single);
        for (int s = 0; s < 8; ++s)
            grid.square(static_cast<std::size_t>(s))
                .PlaceShapeOnBoard(quorbel::Config::SquareColor::Red);
        // Held with its cell right over square 8, the last free square of the top row.
        engine::SceneObject& held = piece.gameObject();
        held.setPosition(held.position() +
                         (grid.squares()[8]->position() - piece.cells().front()->position()));
        state.ResumeTiming();
        quorbel::GameEvents::CheckIfShapeCanBePlaced.raise();
        state.PauseTiming();
        game.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeTurn)->ArgName("beatsBest")->Arg(0)->Arg(1);

void BM_LoadScene(benchmark::State& state, const char* scene) {
    SceneFixture fixture(scene);
    for (auto _ : state) {
        fixture.engine().loadSceneNow(scene);
        fixture.step();
    }
}
BENCHMARK_CAPTURE(BM_LoadScene, Game, "Game")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, MainMenu, "MainMenu")->Unit(benchmark::kMillisecond);

// A set that stores the value already there, and one that changes it each time: the
// change marks the store for its next write and tells the listeners.
void BM_PrefsSet(benchmark::State& state) {
    SceneFixture menu("MainMenu");
    engine::Preferences& prefs = menu.engine().prefs();
    const bool changes = state.range(0) != 0;
    prefs.setInt("BenchValue", 0);
    std::int32_t value = 0;
    for (auto _ : state) {
        if (changes) ++value;
        prefs.setInt("BenchValue", value);
    }
}
BENCHMARK(BM_PrefsSet)->ArgName("changes")->Arg(0)->Arg(1);

} // namespace
