#include "game/menus/StatsKeeper.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/engine.hpp"
#include "game/board/BoardRules.hpp"
#include "game/events/GameEvents.hpp"
#include "game/stats/StatisticsSaves.hpp"

namespace quorbel {

namespace {
// The board's lines: nine columns, then nine rows, then nine blocks.
constexpr std::uint32_t kColumns = 0x1ffu;
constexpr std::uint32_t kRows = kColumns << 9;
constexpr std::uint32_t kBlocks = kColumns << 18;
} // namespace

void StatsKeeper::onEnable() {
    GameEvents::SetShapeInactive.subscribe<&StatsKeeper::OnPieceDown>(*this);
    GameEvents::RequestNewShapes.subscribe<&StatsKeeper::OnPieceDown>(*this);
    GameEvents::AddScores.subscribe<&StatsKeeper::OnAddScores>(*this);
    GameEvents::GameOver.subscribe<&StatsKeeper::OnGameOver>(*this);
}

void StatsKeeper::onDisable() {
    GameEvents::SetShapeInactive.unsubscribe<&StatsKeeper::OnPieceDown>(*this);
    GameEvents::RequestNewShapes.unsubscribe<&StatsKeeper::OnPieceDown>(*this);
    GameEvents::AddScores.unsubscribe<&StatsKeeper::OnAddScores>(*this);
    GameEvents::GameOver.unsubscribe<&StatsKeeper::OnGameOver>(*this);
    addTime();
    static_cast<void>(engine().system<StatisticsSaves>().save());
}

void StatsKeeper::onUpdate() {
    // Game time: it stands still while the game is paused, over or behind an ad.
    if (!over_) unsavedSeconds_ += engine().time().deltaTime;
    // The level's end is written once its move has been counted, whichever listener of
    // that move ran first.
    if (const LevelGoal* goal = levelGoal.get(); goal && !levelEnded_ && goal->ended()) {
        levelEnded_ = true;
        addTime();
        static_cast<void>(engine().system<StatisticsSaves>().save());
    }
}

void StatsKeeper::addTime() {
    const double whole = std::floor(unsavedSeconds_);
    if (whole < 1) return;
    unsavedSeconds_ -= whole;
    engine().system<StatisticsSaves>().change().secondsPlayed += static_cast<std::int64_t>(whole);
}

void StatsKeeper::OnPieceDown() {
    pendingLines_ = grid ? static_cast<std::uint32_t>(grid->CompletedLineMask()) : 0;
}

void StatsKeeper::OnAddScores(std::int32_t) {
    Statistics& stats = engine().system<StatisticsSaves>().change();
    const std::uint32_t lines = std::exchange(pendingLines_, 0);
    const std::int64_t cleared = std::popcount(lines);
    stats.moves += 1;
    stats.columns += std::popcount(lines & kColumns);
    stats.rows += std::popcount(lines & kRows);
    stats.blocks += std::popcount(lines & kBlocks);
    stats.bestClear = std::max(stats.bestClear, cleared);
    clearRun_ = cleared > 0 ? clearRun_ + 1 : 0;
    stats.longestClearRun = std::max(stats.longestClearRun, clearRun_);
}

void StatsKeeper::OnGameOver(bool) {
    if (over_) return;
    over_ = true;
    StatisticsSaves& saves = engine().system<StatisticsSaves>();
    if (const Scores* keeper = scores.get()) {
        Statistics& stats = saves.change();
        const std::int64_t score = keeper->currentScore();
        stats.gamesPlayed += 1;
        stats.totalScore += score;
        stats.bestScore = std::max(stats.bestScore, score);
    }
    addTime();
    static_cast<void>(saves.save());
}

} // namespace quorbel
