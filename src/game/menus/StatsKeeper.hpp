#pragma once
// Counts a puzzle scene's play into the statistics (StatisticsSaves) from the events the
// board raises: when a placed piece is put down (SetShapeInactive or RequestNewShapes) the
// board still holds the lines it completed, so their kinds are read there; AddScores ends
// the move; GameOver ends the run. The rules are not touched. Counts are written at game
// over, when a level's goal is reached and when the scene goes.
#include <cstdint>

#include "engine/core/component.hpp"
#include "game/board/Grid.hpp"
#include "game/menus/LevelGoal.hpp"
#include "game/scoring/Scores.hpp"

namespace quorbel {

class StatsKeeper : public engine::Component {
public:
    engine::Ref<Grid> grid;
    /// The puzzle's score keeper: a run that reaches its game over counts as a game with
    /// its score. Left empty in the levels, whose runs count as moves only.
    engine::Ref<Scores> scores;
    /// A level's goal: reaching it writes the counts.
    engine::Ref<LevelGoal> levelGoal;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void OnPieceDown();
    void OnAddScores(std::int32_t points);
    void OnGameOver(bool);
    void addTime();

    std::uint32_t pendingLines_ = 0;
    std::int64_t clearRun_ = 0;
    double unsavedSeconds_ = 0;
    bool levelEnded_ = false;
    bool over_ = false;
};

} // namespace quorbel
