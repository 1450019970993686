#include "game/menus/PausePanel.hpp"

#include "engine/engine.hpp"
#include "engine/ui/event_system.hpp"
#include "game/audio/SfxManager.hpp"

namespace quorbel {

void PausePanel::onStart() {
    if (engine::SceneObject* p = panel.get()) p->setActive(false);
}

bool PausePanel::runIsOver() const {
    for (const auto& ref : endPanels)
        if (const engine::SceneObject* shown = ref.get(); shown && shown->activeInHierarchy())
            return true;
    return false;
}

std::int32_t PausePanel::runPoints() const {
    if (const Scores* s = scores.get()) return s->currentScore();
    if (const LevelGoal* g = levelGoal.get()) return g->score();
    if (const DailyRun* d = dailyRun.get()) return d->score();
    return 0;
}

void PausePanel::onUpdate() {
    if (!engine().input().getKeyDown(engine::Key::Escape)) return;
    if (RunQuestion* question = restartQuestion.get(); question && question->asking())
        question->Cancel();
    else if (runIsOver())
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
    // A piece held when the back key opened the panel goes back to the tray, unplaced.
    engine().system<engine::EventSystem>().cancelGesture();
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
    if (RunQuestion* question = restartQuestion.get(); question && runPoints() > 0)
        question->Ask(runPoints());
    else
        RestartNow();
}

void PausePanel::RestartNow() {
    leaving();
    engine().loadScene(engine().activeSceneBuildIndex());
    SfxManager::play(&SfxManager::Click);
}

void PausePanel::Home() {
    leaving();
    engine().loadScene(homeScene);
    SfxManager::play(&SfxManager::Click);
}

void PausePanel::leaving() {
    paused_ = false;
    engine().time().timeScale = 1;
}

} // namespace quorbel
