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
/// The goal of the level with this build index was reached: it is marked finished and
/// the next level, if there is one, is open.
void finish(engine::Preferences& prefs, int buildIndex);
[[nodiscard]] bool finished(const engine::Preferences& prefs, int buildIndex);

} // namespace quorbel::levels
