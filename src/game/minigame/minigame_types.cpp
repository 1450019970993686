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
        .field("cacoin", &MenuController::cacoin)
        .field("backScene", &MenuController::backScene)
        .op("ResumeGame", &MenuController::ResumeGame)
        .op("PauseGame", &MenuController::PauseGame)
        .op("GameOverDisplay", &MenuController::GameOverDisplay)
        .op("DisplayTutorial", &MenuController::DisplayTutorial)
        .op("CloseTutorial", &MenuController::CloseTutorial)
        .op("ResetGame", &MenuController::ResetGame)
        .op("GoToHomeMenu", &MenuController::GoToHomeMenu)
        .op("PlayGame", &MenuController::PlayGame)
        .op("QuitGame", &MenuController::QuitGame);
    registry.component<playChung>("playChung")
        .field("scoreValue", &playChung::scoreValue)
        .field("scoreText", &playChung::scoreText)
        .field("scoreText2", &playChung::scoreText2)
        .field("cacon2Text", &playChung::cacon2Text)
        .field("playerScore", &playChung::playerScore)
        .field("cacoin", &playChung::cacoin);
    registry.component<AudioController>("AudioController")
        .field("backgroundMusic", &AudioController::backgroundMusic)
        .field("playerDies", &AudioController::playerDies)
        .field("collectStar", &AudioController::collectStar)
        .field("tapScreen", &AudioController::tapScreen)
        .op("playBackgroundMusic", &AudioController::playBackgroundMusic)
        .op("playPlayerDiesClip", &AudioController::playPlayerDiesClip)
        .op("playCollectStarClip", &AudioController::playCollectStarClip)
        .op("playTapClip", &AudioController::playTapClip);
    registry.component<TapButton>("TapButton").op("Tap", &TapButton::Tap);
}

} // namespace quorbel
