#include "game/services/GoogleAdMobController.hpp"

#include "engine/engine.hpp"

namespace quorbel {

void GoogleAdMobController::onStart() {
    engine::Ads& ads = engine().system<engine::Ads>();
    _interstitialId = ads.settings().interstitialUnitId;
    _rewardedId = ads.settings().rewardedUnitId;
    ads.initialize();
    RequestInterstitial();
    RequestRewarded();
    AdmobManager = this;
}

void GoogleAdMobController::onDestroy() {
    if (_rewardedAd) {
        _rewardedAd->earnedReward.unsubscribe<&GoogleAdMobController::HandleUserEarnedReward>(
            *this);
        _rewardedAd->closed.unsubscribe<&GoogleAdMobController::HandleRewardedAdClosed>(*this);
    }
}

void GoogleAdMobController::RequestInterstitial() {
    _interstitialAd =
        std::make_unique<engine::InterstitialAd>(engine().system<engine::Ads>(), _interstitialId);
    _interstitialAd->closed.subscribe<&GoogleAdMobController::HandleOnAdClosed>(*this);
    _interstitialAd->load();
}

void GoogleAdMobController::RequestRewarded() {
    _rewardedAd = std::make_unique<engine::RewardedAd>(engine().system<engine::Ads>(), _rewardedId);
    _rewardedAd->earnedReward.subscribe<&GoogleAdMobController::HandleUserEarnedReward>(*this);
    _rewardedAd->closed.subscribe<&GoogleAdMobController::HandleRewardedAdClosed>(*this);
    _rewardedAd->load();
}

void GoogleAdMobController::DisplayInterstitialAd() {
    if (_interstitialAd && _interstitialAd->isLoaded())
        _interstitialAd->show();
    else
        engine().log().debug("not ready ads");
}

void GoogleAdMobController::DisplayRewardedAd() {
    if (_rewardedAd && _rewardedAd->isLoaded()) _rewardedAd->show();
}

void GoogleAdMobController::HandleOnAdClosed() {
    // The closed ad is spent: it goes, and the next one starts loading at once.
    _interstitialAd.reset();
    RequestInterstitial();
}

void GoogleAdMobController::HandleUserEarnedReward() {
    engine().log().debug("REWARD!!!");
}

void GoogleAdMobController::HandleRewardedAdClosed() {
    RequestRewarded();
}

} // namespace quorbel
