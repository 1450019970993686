#pragma once
// A greedy player for the puzzle: it plays the board headless through real pointer
// drags, choosing for each move the placement that clears the most lines and leaves the
// board most open, until the game is over, as often as asked.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/board/Grid.hpp"

namespace quorbel::app {

/// The board of the active scene, or nullptr.
Grid* findBoard(engine::Engine& engine);

/// A drag in canvas units: from a shown cell of a tray piece to the release point.
struct PlannedDrag {
    engine::Vec2 from, to;
};
/// The greedy player's next move on `grid`: the tray piece and place that clear the most
/// lines, then leave the fewest boxed-in free squares, then lie lowest. nullopt when no
/// piece fits anywhere.
std::optional<PlannedDrag> planDrag(const Grid& grid);

/// One move of the finger during a drag, in canvas units.
struct DragStep {
    engine::Vec2 at;
};
/// The finger's moves after the press at `drag.from`, the last one at `drag.to`. A drag
/// shorter than twice the engine's drag threshold (`threshold`, in canvas units) first
/// goes past it, so that the drag begins and the piece follows.
std::vector<DragStep> dragPath(const PlannedDrag& drag, float threshold);

struct AutoplaySummary {
    int games = 0;
    std::int64_t moves = 0;
    std::int64_t refused = 0;    ///< drops the board sent back (should stay 0)
    std::int64_t unfinished = 0; ///< games stopped before their game over (should stay 0)
    std::int64_t totalScore = 0;
    std::int32_t bestScore = 0;
    std::int64_t frames = 0;
    double seconds = 0; ///< wall time taken

    [[nodiscard]] std::string line() const;
};

/// Plays `games` games of `scene` (which must hold the board); the engine must not have a
/// scene loaded that still matters.
/// With `script`, the seed, the scene and the moves are written to it as input-script lines
/// that replay the game.
AutoplaySummary autoplay(engine::Engine& engine, int games, const std::string& scene,
                         std::ostream* script = nullptr);

} // namespace quorbel::app
