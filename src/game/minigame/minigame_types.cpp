#include "game/minigame/minigame_types.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/registry.hpp"
#include "game/minigame/AudioController.hpp"
#include "game/minigame/MenuController.hpp"
#include "game/minigame/TapButton.hpp"
#include "game/minigame/playChung.hpp"

namespace quorbel {

void registerMinigameTypes(engine::Registry& registry) {
    registry.component<MenuController>("MenuController")
        .field("pauseMenuUI", &MenuController::pauseMenuUI)
        .field("gameOverMenuUI", &MenuController::gameOverMenuUI)
        .field("tutorialMenuUI", &MenuController::tutorialMenuUI)
        .field("highScoreText", &MenuController::highScoreText)
        .field("soundToggle", &MenuController::soundToggle)
        .field("cacoin", &MenuController::balance)
        .field("backScene", &MenuController::backScene)
        .op("ResumeGame", &MenuController::resumeGame)
        .op("PauseGame", &MenuController::pauseGame)
        .op("GameOverDisplay", &MenuController::showGameOver)
        .op("DisplayTutorial", &MenuController::showTutorial)
        .op("CloseTutorial", &MenuController::closeTutorial)
        .op("ResetGame", &MenuController::restartGame)
        .op("GoToHomeMenu", &MenuController::goToHomeMenu)
        .op("PlayGame", &MenuController::playGame)
        .op("QuitGame", &MenuController::quitGame);
    registry.component<playChung>("playChung")
        .field("scoreValue", &playChung::scoreValue)
        .field("scoreText", &playChung::scoreText)
        .field("scoreText2", &playChung::scoreText2)
        .field("cacon2Text", &playChung::balanceLabel)
        .field("playerScore", &playChung::playerScore)
        .field("cacoin", &playChung::balance);
    registry.component<AudioController>("AudioController")
        .field("backgroundMusic", &AudioController::backgroundMusic)
        .field("playerDies", &AudioController::playerDies)
        .field("collectStar", &AudioController::collectStar)
        .field("tapScreen", &AudioController::tapScreen)
        .op("playBackgroundMusic", &AudioController::playBackgroundMusic)
        .op("playPlayerDiesClip", &AudioController::playPlayerDiesClip)
        .op("playCollectStarClip", &AudioController::playCollectStarClip)
        .op("playTapClip", &AudioController::playTapClip);
    registry.component<TapButton>("TapButton").op("Tap", &TapButton::tap);
}

} // namespace quorbel
