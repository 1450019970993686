#include "game/minigame/MenuController.hpp"

#include <string>

#include "engine/core/input.hpp"
#include "engine/engine.hpp"
#include "game/economy/ShortNumber.hpp"
#include "game/economy/Wallet.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

namespace {

const char* boolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

void MenuController::onCreate() {
    if (!instance_) instance_ = this;
}

void MenuController::onStart() {
    engine::Preferences& prefs = engine().prefs();
    balance = Wallet(prefs).balance();
    engine::Toggle* toggle = soundToggle.get();
    if (!toggle) return;
    toggle->onValueChanged.subscribe<&MenuController::soundToggled>(*this);
    if (!prefs.hasKey(keys::kTapSound))
        prefs.setString(keys::kTapSound, boolText(toggle->isOn()));
    else if (prefs.getString(keys::kTapSound) != "True")
        toggle->setIsOn(false);
}

void MenuController::soundToggled(bool) {
    if (engine::Toggle* toggle = soundToggle.get())
        engine().prefs().setString(keys::kTapSound, boolText(toggle->isOn()));
}

void MenuController::onUpdate() {
    const engine::Input& input = engine().input();
    if (input.getKeyDown(engine::Key::Escape)) {
        if (!pauseMenuUI) {
            if (!backScene.empty()) engine().loadScene(backScene);
        } else if (gamePaused)
            resumeGame();
        else
            pauseGame();
    }
    if (input.getKeyDown(engine::Key::B)) engine().prefs().setInt(keys::kTapBestScore, 0);
}

void MenuController::onDestroy() {
    // The pause or game-over panel that would start time again goes with this scene.
    if (engine().time().timeScale == 0) engine().time().timeScale = 1;
    gamePaused = false;
}

void MenuController::pauseGame() {
    if (!pauseMenuUI) return; // no panel to resume from: the game goes on
    engine::setActive(pauseMenuUI, true);
    engine().time().timeScale = 0;
    gamePaused = true;
}

void MenuController::resumeGame() {
    engine::setActive(pauseMenuUI, false);
    engine().time().timeScale = 1;
    gamePaused = false;
}

void MenuController::showGameOver() {
    engine::setActive(gameOverMenuUI, true);
    engine::Preferences& prefs = engine().prefs();
    if (!prefs.hasKey(keys::kTapBestScore))
        prefs.setInt(keys::kTapBestScore, 0);
    else if (engine::TextLabel* label = highScoreText.get())
        label->setText(shortNumber(prefs.getInt(keys::kTapBestScore, 0), kBestDigits));
}

void MenuController::showTutorial() {
    engine::setActive(tutorialMenuUI, true);
}
void MenuController::closeTutorial() {
    engine::setActive(tutorialMenuUI, false);
}

void MenuController::restartGame() {
    engine::Preferences& prefs = engine().prefs();
    // Coins earned elsewhere since the start are kept: the grant goes on the stored balance.
    balance = Wallet(prefs).add(25);
    prefs.deleteKey(keys::kLevelSwitch);
    prefs.deleteKey(keys::kLevelNumber);
    engine().loadScene(engine().activeSceneBuildIndex());
    engine().time().timeScale = 1;
    gamePaused = false;
}

void MenuController::goToHomeMenu() {
    engine().loadScene("BeginScene");
    engine().time().timeScale = 1;
    gamePaused = false;
}

void MenuController::playGame() {
    engine().loadScene("PlayScene");
}
void MenuController::quitGame() {
    engine().quit();
}

} // namespace quorbel
