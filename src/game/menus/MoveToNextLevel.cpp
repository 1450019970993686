#include "game/menus/MoveToNextLevel.hpp"

#include "engine/engine.hpp"
#include "game/economy/stored_keys.hpp"

namespace quorbel {

void MoveToNextLevel::onStart() {
    nextSceneLoad = engine().activeSceneBuildIndex() + 1;
}

void MoveToNextLevel::CLickButtonNextScene() {
    if (engine().activeSceneBuildIndex() == lastLevel) {
        engine().log().debug("You Completed ALL Levels");
        return;
    }
    engine().loadScene(nextSceneLoad);
    // Progress only ever goes up.
    if (nextSceneLoad > engine().prefs().getInt(keys::kLevelReached, 0))
        engine().prefs().setInt(keys::kLevelReached, nextSceneLoad);
}

} // namespace quorbel
