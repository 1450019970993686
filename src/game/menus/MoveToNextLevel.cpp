#include "game/menus/MoveToNextLevel.hpp"

#include "engine/engine.hpp"
#include "game/menus/LevelProgress.hpp"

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
    levels::unlock(engine().prefs(), nextSceneLoad);
}

} // namespace quorbel
