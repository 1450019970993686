#include "game/economy/StartScore.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/economy/ShortNumber.hpp"
#include "game/economy/Wallet.hpp"
#include "game/services/GoogleAdMobController.hpp"

namespace quorbel {

namespace {

void showBalance(const engine::Ref<engine::TextLabel>& label, std::int32_t coins) {
    if (engine::TextLabel* l = label.get()) l->setText(shortNumber(coins, kBalanceDigits));
}

} // namespace

void StartScore::onStart() {
    Wallet wallet(engine().prefs());
    wallet.open();
    balance = wallet.balance();
}

void StartScore::onUpdate() {
    balance = Wallet(engine().prefs()).balance();
    showBalance(balanceLabel, balance);
}

void StartScore::watchAdForCoins() {
    if (AdmobAds* ads = GoogleAdMobController::latestAds.get()) ads->showRewardedAd();
    if (engine::SceneObject* effect = coinEffect.get()) effect->setActive(true);
    invoke("TImeafterCoinEffect", 2.0);
    // Paid on the stored balance: coins earned since the last frame's reading stay.
    balance = Wallet(engine().prefs()).add(250);
    showBalance(balanceLabel, balance);
    SfxManager::play(&SfxManager::CongratulationWrittingSfx);
}

void StartScore::endCoinEffect() {
    if (engine::SceneObject* effect = coinEffect.get()) effect->setActive(false);
}

} // namespace quorbel
