#include "game/menus/SceneManaging.hpp"

#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

void SceneManaging::onStart() {
    PlaySceneLoad = engine().prefs().getInt(keys::kLevelReached, 2);
}

void SceneManaging::ChangeScene(int sceneIndex) {
    engine().loadScene(sceneIndex);
}

void SceneManaging::QuitGame() {
    engine().quit();
}

void SceneManaging::PlayGameButton() {
    if (engine::SceneObject* picture = rawImage.get()) picture->setActive(true);
    invoke("sangPlayGame", 3.0);
}

void SceneManaging::sangPlayGame() {
    engine().loadScene(PlaySceneLoad);
}

void SceneManaging::BackMenuSceneButton() {
    SfxManager::play(&SfxManager::Click);
    engine().loadScene("MainMenu");
}

} // namespace quorbel
