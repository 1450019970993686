#include "game/menus/PausePanel.hpp"

#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"

namespace quorbel {

void PausePanel::onStart() {
    if (engine::SceneObject* p = panel.get()) p->setActive(false);
}

void PausePanel::onUpdate() {
    if (!engine().input().getKeyDown(engine::Key::Escape)) return;
    const engine::SceneObject* over = gameOverPopup.get();
    if (over && over->activeInHierarchy())
        Home();
    else if (paused_)
        Resume();
    else
        Pause();
}

// A scene left some other way (a test loading another scene) must not leave the clock
// stopped behind it.
void PausePanel::onDestroy() {
    if (paused_) engine().time().timeScale = 1;
}

void PausePanel::Pause() {
    if (paused_) return;
    paused_ = true;
    if (engine::SceneObject* p = panel.get()) p->setActive(true);
    engine().time().timeScale = 0;
    SfxManager::play(&SfxManager::Click);
}

void PausePanel::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (engine::SceneObject* p = panel.get()) p->setActive(false);
    engine().time().timeScale = 1;
    SfxManager::play(&SfxManager::Click);
}

void PausePanel::Restart() {
    leaveTo(nullptr);
}

void PausePanel::Home() {
    leaveTo("MainMenu");
}

void PausePanel::leaveTo(const char* scene) {
    paused_ = false;
    engine().time().timeScale = 1;
    if (scene)
        engine().loadScene(scene);
    else
        engine().loadScene(engine().activeSceneBuildIndex());
    SfxManager::play(&SfxManager::Click);
}

} // namespace quorbel
