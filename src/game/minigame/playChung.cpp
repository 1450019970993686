#include "game/minigame/playChung.hpp"

#include <string>

#include "engine/core/input.hpp"
#include "engine/engine.hpp"
#include "game/economy/ShortNumber.hpp"
#include "game/economy/Wallet.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/minigame/AudioController.hpp"
#include "game/minigame/MenuController.hpp"

namespace quorbel {

namespace {

void setText(const engine::Ref<engine::TextLabel>& label, std::int32_t value) {
    if (engine::TextLabel* l = label.get()) l->setText(std::to_string(value));
}

} // namespace

void playChung::onStart() {
    balance = Wallet(engine().prefs()).balance();
}

void playChung::onUpdate() {
    if (engine().input().getKeyDown(engine::Key::A)) {
        if (AudioController* audio = AudioController::instance()) audio->playTapClip();
        scoreValue += 5;
    }
    if (scoreValue >= 15) {
        if (over_) return;
        over_ = true;
        // The panel's final score is the score reached, not the last playing frame's.
        setText(scoreText, scoreValue);
        setText(scoreText2, scoreValue);
        // The score reached is the best score when it beats it, and the panel shows it.
        keepBest(scoreValue);
        if (AudioController* audio = AudioController::instance()) audio->playPlayerDiesClip();
        engine().time().timeScale = 0;
        if (MenuController* menu = MenuController::instance()) menu->showGameOver();
        return;
    }
    engine::Preferences& prefs = engine().prefs();
    playerScore = scoreValue;
    setText(scoreText, playerScore);
    setText(scoreText2, playerScore);
    // The wallet is read, not overwritten: coins earned or spent beside the game stay.
    balance = Wallet(prefs).balance();
    if (engine::TextLabel* l = balanceLabel.get()) l->setText(shortNumber(balance, kBalanceDigits));
    keepBest(playerScore);
}

void playChung::keepBest(std::int32_t score) {
    engine::Preferences& prefs = engine().prefs();
    if (!prefs.hasKey(keys::kTapBestScore))
        prefs.setInt(keys::kTapBestScore, 0);
    else if (score >= prefs.getInt(keys::kTapBestScore, 0))
        prefs.setInt(keys::kTapBestScore, score);
}

} // namespace quorbel
