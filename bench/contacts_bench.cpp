// The contact step for a full board: 81 squares plus the cells of three pieces, one of
// them dragged over the board.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/contacts.hpp"
#include "engine/scene/registry.hpp"
#include "platform/headless/headless_services.hpp"

namespace {

// Both the component and the receiver of its contacts. A report costs one increment, which keeps
// the handlers' share of the timing small.
class Counter : public engine::Component, public engine::ContactHandlers {
public:
    int reports = 0;
    void onTriggerEnter2D(engine::BoxCollider2D&) override { ++reports; }
    void onTriggerStay2D(engine::BoxCollider2D&) override { ++reports; }
    void onTriggerExit2D(engine::BoxCollider2D&) override { ++reports; }
};

class Board {
public:
    Board() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quorbel-bench-" + std::to_string(::getpid()));
        engine::EngineOptions options;
        options.assetsDir = folder_ / "assets";
        options.dataDir = folder_ / "data";
        options.seed = 1;
        options.platform = engine::headlessServices();
        engine_ = std::make_unique<engine::Engine>(options, std::make_shared<engine::Registry>());
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 9; ++column) {
                auto& square = engine_->createObject("Square");
                square.setLocalPosition({static_cast<float>(column), static_cast<float>(row), 0});
                square.addComponent<engine::BoxCollider2D>();
                square.addComponent<Counter>();
            }
        for (int p = 0; p < 3; ++p) {
            auto& piece = engine_->createObject("Piece");
            piece.setLocalPosition({static_cast<float>(p * 4), -3, 0});
            pieces_[p] = &piece;
            for (int cell = 0; cell < 4; ++cell) {
                auto& c = engine_->createObject("Cell", &piece);
                c.setLocalPosition({static_cast<float>(cell % 2), static_cast<float>(cell / 2), 0});
                c.addComponent<engine::BoxCollider2D>().setSize({0.5f, 0.5f});
                c.addComponent<Counter>();
            }
        }
    }
    ~Board() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    engine::ContactSystem& contacts() { return engine_->system<engine::ContactSystem>(); }
    engine::SceneObject& piece(int i) { return *pieces_[i]; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Engine> engine_;
    // Not owned; filled by the constructor.
    engine::SceneObject* pieces_[3] = {};
};

// The dragged piece moves a little each step: its cells stay over the same squares.
void BM_ContactStepWhileDragging(benchmark::State& state) {
    Board board;
    board.piece(0).setLocalPosition({3.2f, 3.2f, 0});
    float wobble = 0;
    for (auto _ : state) {
        // The offset climbs by 0.01 until it has passed 0.1, then returns to 0, so every step sees
        // a changed position.
        wobble = wobble > 0.1f ? 0 : wobble + 0.01f;
        board.piece(0).setLocalPosition({3.2f + wobble, 3.2f, 0});
        board.contacts().step();
    }
    benchmark::DoNotOptimize(board.contacts().contactCount());
}
BENCHMARK(BM_ContactStepWhileDragging);

// The dragged piece crosses a square every few steps: ends and begins each time.
void BM_ContactStepAcrossTheBoard(benchmark::State& state) {
    Board board;
    float x = 0;
    for (auto _ : state) {
        // x rises by 0.3 to about 8.1, the first value above 8, then restarts at 0: a sweep is
        // some 28 steps. Near its end the right-hand cells, one unit further on, are past the last
        // column at 8.
        x = x > 8 ? 0 : x + 0.3f;
        // The move is inside the timed loop, so its cost counts together with the step's.
        board.piece(0).setLocalPosition({x, 3.2f, 0});
        board.contacts().step();
    }
    benchmark::DoNotOptimize(board.contacts().contactCount());
}
BENCHMARK(BM_ContactStepAcrossTheBoard);

} // namespace
