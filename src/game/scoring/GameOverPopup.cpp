#include "game/scoring/GameOverPopup.hpp"

#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/events/GameEvents.hpp"

namespace quorbel {

void GameOverPopup::onStart() {
    gameOverPopup->setActive(false);
}

void GameOverPopup::onEnable() {
    GameEvents::GameOver.subscribe<&GameOverPopup::OnGameOver>(*this);
}

void GameOverPopup::onDisable() {
    GameEvents::GameOver.unsubscribe<&GameOverPopup::OnGameOver>(*this);
}

void GameOverPopup::OnGameOver(bool /*newBestScore*/) {
    beat_.start();
}

void GameOverPopup::onUpdate() {
    if (beat_.over(engine().time().deltaTime)) open();
}

void GameOverPopup::open() {
    gameOverPopup->setActive(true);
    loosePopup->setActive(false);
    newBestScorePopup->setActive(true);
    SfxManager::play(&SfxManager::panelLoseGame);
}

void GameOverPopup::ClickButtonExitPanelLoseGame() {
    engine().loadScene("MainMenu");
    SfxManager::play(&SfxManager::Click);
}

void GameOverPopup::ClickTryButtonAgain() {
    engine().loadScene(engine().activeSceneBuildIndex());
    SfxManager::play(&SfxManager::Click);
}

} // namespace quorbel
