#include "game/menus/LevelProgress.hpp"

#include "game/economy/stored_keys.hpp"

namespace quorbel::levels {

void unlock(engine::Preferences& prefs, int buildIndex) {
    if (buildIndex > prefs.getInt(keys::kLevelReached, 0))
        prefs.setInt(keys::kLevelReached, buildIndex);
}

void finish(engine::Preferences& prefs, int buildIndex) {
    const std::string key = keys::levelFinishedKey(buildIndex);
    if (prefs.getInt(key, 0) < 1) prefs.setInt(key, 1);
    if (buildIndex < kLastLevel) unlock(prefs, buildIndex + 1);
}

bool finished(const engine::Preferences& prefs, int buildIndex) {
    return prefs.getInt(keys::levelFinishedKey(buildIndex), 0) >= 1 ||
           buildIndex < prefs.getInt(keys::kLevelReached, kFirstLevel);
}

} // namespace quorbel::levels
