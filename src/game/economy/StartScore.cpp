#include "game/economy/StartScore.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/services/GoogleAdMobController.hpp"

namespace quorbel {

namespace {

void showBalance(const engine::Ref<engine::TextLabel>& label, std::int32_t coins) {
    if (engine::TextLabel* l = label.get()) l->text = std::to_string(coins);
}

} // namespace

void StartScore::onStart() {
    engine::Preferences& prefs = engine().prefs();
    if (!prefs.hasKey("ScoreCa")) prefs.setInt("ScoreCa", 0);
    CoinText2 = prefs.getInt("ScoreCa", 0);
}

void StartScore::onUpdate() {
    CoinText2 = engine().prefs().getInt("ScoreCa", 0);
    showBalance(socreTextCoinStart, CoinText2);
}

void StartScore::ClickButtonAddCoinAds() {
    if (GoogleAdMobController* ads = GoogleAdMobController::AdmobManager.get())
        ads->DisplayRewardedAd();
    CoinText2 += 250;
    showBalance(socreTextCoinStart, CoinText2);
    if (engine::SceneObject* effect = CoinEffectObecjt.get()) effect->setActive(true);
    invoke("TImeafterCoinEffect", 2.0);
    engine().prefs().setInt("ScoreCa", CoinText2);
    SfxManager::play(&SfxManager::CongratulationWrittingSfx);
}

void StartScore::TImeafterCoinEffect() {
    if (engine::SceneObject* effect = CoinEffectObecjt.get()) effect->setActive(false);
}

void addCoin::onUpdate() {
    engine::Preferences& prefs = engine().prefs();
    if (!prefs.hasKey("ScoreCa")) {
        prefs.setInt("ScoreCa", 0);
        return;
    }
    if (scoreValueCa >= prefs.getInt("ScoreCa", 0)) prefs.setInt("ScoreCa", scoreValueCa);
}

void addCoin::ClickButtonAddCoin() {
    ++scoreValueCa;
}

} // namespace quorbel
