#include "game/scoring/Scores.hpp"

#include "engine/core/saturating.hpp"
#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/economy/ShortNumber.hpp"
#include "game/economy/Wallet.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/events/GameEvents.hpp"
#include "game/scoring/BestScoreSaves.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "game/services/GoogleAdMobController.hpp"

namespace quorbel {

namespace {
void showInterstitial() {
    if (AdmobAds* ads = GoogleAdMobController::latestAds.get()) ads->showInterstitialAd();
}
} // namespace

void Scores::onCreate() {
    // A best score that could not be saved yet is newer than the file.
    if (engine().system<BestScoreSaves>().unsaved(bestScoreKey_) ||
        BinaryDataStream::Exist(engine(), bestScoreKey_))
        startRoutine(readBestScoreFile());
}

engine::Routine Scores::readBestScoreFile() {
    // A file without a readable record leaves a fresh one: the best score starts at 0
    // and the next scoring move writes a good file over the damaged one.
    if (auto unsaved = engine().system<BestScoreSaves>().unsaved(bestScoreKey_))
        bestScores_ = *unsaved;
    else
        bestScores_ =
            engine().system<BestScoreSaves>().load(bestScoreKey_).value_or(BestScoreData{});
    co_await engine::WaitForEndOfFrame{};
    GameEvents::UpdateBestScoreBar.raise(currentScores_, bestScores_.score);
}

void Scores::onStart() {
    currentScores_ = 0;
    newBestScore_ = false;
    squareTextureData->SetStartColor();
    updateScoreText();
    Wallet(engine().prefs()).open();
}

void Scores::onEnable() {
    GameEvents::AddScores.subscribe<&Scores::AddScores>(*this);
    GameEvents::GameOver.subscribe<&Scores::saveBestScore>(*this);
}

void Scores::onDisable() {
    GameEvents::AddScores.unsubscribe<&Scores::AddScores>(*this);
    GameEvents::GameOver.unsubscribe<&Scores::saveBestScore>(*this);
}

void Scores::AddScores(std::int32_t socres) {
    currentScores_ = engine::saturatingAdd(currentScores_, socres);
    if (currentScores_ > bestScores_.score) {
        newBestScore_ = true;
        bestScores_.score = currentScores_;
        saveBestScore(false);
    }
    UpdateSquareColor();
    GameEvents::UpdateBestScoreBar.raise(currentScores_, bestScores_.score);
    updateScoreText();
}

void Scores::restoreRun(std::int32_t score, bool newBestScore) {
    currentScores_ = score;
    newBestScore_ = newBestScore;
    // A best the run made that never reached the disk (a save still failing when the game
    // ended) is the best again.
    if (currentScores_ > bestScores_.score) {
        newBestScore_ = true;
        bestScores_.score = currentScores_;
        saveBestScore(false);
    }
    updateScoreText();
    GameEvents::UpdateBestScoreBar.raise(currentScores_, bestScores_.score);
}

void Scores::saveBestScore(bool /*newBestScores*/) {
    // A failed save is kept and retried there; the move goes on as if it had worked.
    static_cast<void>(engine().system<BestScoreSaves>().save(bestScores_, bestScoreKey_));
}

void Scores::UpdateSquareColor() {
    // Nobody follows the theme: it stays where it is.
    if (GameEvents::UpdateSquareColor.empty()) return;
    if (currentScores_ >= squareTextureData->tresholdVal) {
        squareTextureData->UpdateColors(currentScores_);
        GameEvents::UpdateSquareColor.raise(squareTextureData->currentColor);
    }
}

void Scores::updateScoreText() {
    const std::int32_t payout = currentScores_ / 3;
    payout_ = payout;
    socreText->setText(std::to_string(currentScores_));
    socreTextend->setText(std::to_string(currentScores_));
    CoinText->setText(shortNumber(payout, kPayoutDigits));
}

void Scores::payIntoWallet(std::int32_t coins) {
    paid_ = true;
    balanceAfterPay_ = Wallet(engine().prefs()).add(coins);
}

void Scores::ButtonNhanDoiCoin() {
    if (paid_) {
        SfxManager::play(&SfxManager::Click);
        return;
    }
    showInterstitial();
    SfxManager::play(&SfxManager::Click);
    CoinDisplay->setActive(true);
    payIntoWallet(2 * payout_);
    engine().log().debug(std::string(keys::kCoins) + std::to_string(balanceAfterPay_));
    invoke("Afteronesecone", 1);
}

void Scores::ClickTryButtonAgain() {
    if (paid_) {
        SfxManager::play(&SfxManager::Click);
        return;
    }
    if (engine().random().range(1, 4) == 1) showInterstitial();
    payIntoWallet(payout_);
    invoke("Afteronesecone", 1);
    SfxManager::play(&SfxManager::Click);
}

void Scores::Afteronesecone() {
    engine().loadScene(engine().activeSceneBuildIndex());
    SfxManager::play(&SfxManager::Click);
}

} // namespace quorbel
