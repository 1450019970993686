#include "game/menus/LevelProgress.hpp"

#include <algorithm>

#include "game/keys/stored_keys.hpp"

namespace quorbel::levels {

void unlock(engine::Preferences& prefs, int buildIndex) {
    if (buildIndex > prefs.getInt(keys::kLevelReached, 0))
        prefs.setInt(keys::kLevelReached, buildIndex);
}

int starsFor(int points, int moves) {
    if (moves <= 0) return 1;
    const int perMove = points / moves;
    return perMove >= 12 ? 3 : perMove >= 8 ? 2 : 1;
}

void finish(engine::Preferences& prefs, int buildIndex, int stars) {
    const std::string key = keys::levelFinishedKey(buildIndex);
    const int earned = std::clamp(stars, 1, kMostStars);
    if (prefs.getInt(key, 0) < earned) prefs.setInt(key, earned);
    if (buildIndex < kLastLevel) unlock(prefs, buildIndex + 1);
}

int stars(const engine::Preferences& prefs, int buildIndex) {
    const int kept = std::clamp(prefs.getInt(keys::levelFinishedKey(buildIndex), 0), 0, kMostStars);
    return kept > 0 ? kept : finished(prefs, buildIndex) ? 1 : 0;
}

bool finished(const engine::Preferences& prefs, int buildIndex) {
    return prefs.getInt(keys::levelFinishedKey(buildIndex), 0) >= 1 ||
           buildIndex < prefs.getInt(keys::kLevelReached, kFirstLevel);
}

} // namespace quorbel::levels
