#pragma once
// What the player has achieved in the levels, in the preferences: the furthest level open
// ("levelAt", a build index) and each level finished. Progress only ever goes up. A level
// before the furthest open one counts as finished even with no mark of its own: the next
// level opens only once a level is finished, and saves older than the marks have only
// "levelAt".
#include "engine/storage/prefs.hpp"

namespace quorbel::levels {

/// The build index of the first level, "levelAt" when nothing is stored.
inline constexpr int kFirstLevel = 2;
/// The build index of the last level: there is no next level after it.
inline constexpr int kLastLevel = 7;

/// Opens the level with this build index (and every one before it).
void unlock(engine::Preferences& prefs, int buildIndex);
/// The most stars a finished level earns.
inline constexpr int kMostStars = 3;
/// The stars a level finished with `points` in `moves` pieces earns, by the points a piece
/// brought on average: 3 for 12 or more, 2 for 8 or more, 1 otherwise.
[[nodiscard]] int starsFor(int points, int moves);

/// The goal of the level with this build index was reached with `stars` (1 to 3): it is
/// marked finished with the best stars it has earned, and the next level, if there is one,
/// is open.
void finish(engine::Preferences& prefs, int buildIndex, int stars = 1);
[[nodiscard]] bool finished(const engine::Preferences& prefs, int buildIndex);
/// The best stars the level has earned: 0 before it is finished; a level finished before
/// stars were kept (or counted finished from "levelAt") has 1.
[[nodiscard]] int stars(const engine::Preferences& prefs, int buildIndex);

} // namespace quorbel::levels
