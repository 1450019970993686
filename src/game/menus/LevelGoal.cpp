#include "game/menus/LevelGoal.hpp"

#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/events/GameEvents.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/menus/LevelProgress.hpp"
#include "game/menus/MoveToNextLevel.hpp"

namespace quorbel {

void LevelGoal::onStart() {
    engine::setActive(completePanel, false);
    engine::setActive(failPanel, false);
    const int here = engine().activeSceneBuildIndex();
    engine::setActive(topBarNext,
                      !isLastLevel() && engine().prefs().getInt(keys::kLevelReached, 2) > here);
    showScore();
}

void LevelGoal::onEnable() {
    GameEvents::AddScores.subscribe<&LevelGoal::OnAddScores>(*this);
    GameEvents::GameOver.subscribe<&LevelGoal::OnGameOver>(*this);
}

void LevelGoal::onDisable() {
    GameEvents::AddScores.unsubscribe<&LevelGoal::OnAddScores>(*this);
    GameEvents::GameOver.unsubscribe<&LevelGoal::OnGameOver>(*this);
}

bool LevelGoal::isLastLevel() const {
    return engine().activeSceneBuildIndex() >= MoveToNextLevel::lastLevel;
}

void LevelGoal::showScore() {
    if (engine::TextLabel* label = goalText.get())
        label->setText("SCORE " + std::to_string(score_) + " / " + std::to_string(goal));
}

void LevelGoal::OnAddScores(std::int32_t points) {
    score_ += points;
    ++moves_;
    showScore();
    if (ended_ || score_ < goal) return;
    ended_ = true;
    // Kept at once, so that every way out of the level (its panel's buttons, the back
    // key) finds the next level open.
    levels::finish(engine().prefs(), engine().activeSceneBuildIndex(),
                   levels::starsFor(score_, moves_));
    engine::setActive(topBarNext, !isLastLevel());
    engine::setActive(completeNext, !isLastLevel());
    if (engine::TextLabel* line = completeLine.get())
        line->setText(isLastLevel() ? "Every level is done!" : "The next level is open.");
    endPanel_ = completePanel;
    beat_.start();
}

void LevelGoal::onUpdate() {
    if (beat_.over(engine().time().deltaTime)) engine::setActive(endPanel_, true);
}

void LevelGoal::OnGameOver(bool) {
    // The move that reached the goal may also leave no room: the level is still won.
    if (ended_) return;
    ended_ = true;
    endPanel_ = failPanel;
    beat_.start();
}

void LevelGoal::TryAgain() {
    engine().loadScene(engine().activeSceneBuildIndex());
    SfxManager::play(&SfxManager::Click);
}

void LevelGoal::BackToLevels() {
    SfxManager::play(&SfxManager::Click);
    engine().loadScene("LevelSelect");
}

} // namespace quorbel
