#include "game/services/AdmobAds.hpp"

#include <algorithm>

namespace quorbel {

AdmobAds::AdmobAds(engine::Engine& engine) : engine_(engine) {
    engine::Ads& ads = engine_.system<engine::Ads>();
    _interstitialId = ads.settings().interstitialUnitId;
    _rewardedId = ads.settings().rewardedUnitId;
    RequestInterstitial();
    RequestRewarded();
}

void AdmobAds::RequestInterstitial() {
    _interstitialAd =
        std::make_unique<engine::InterstitialAd>(engine_.system<engine::Ads>(), _interstitialId);
    _interstitialAd->closed.subscribe<&AdmobAds::HandleOnAdClosed>(*this);
    _interstitialAd->load();
}

void AdmobAds::RequestRewarded() {
    _rewardedAd = std::make_unique<engine::RewardedAd>(engine_.system<engine::Ads>(), _rewardedId);
    _rewardedAd->earnedReward.subscribe<&AdmobAds::HandleUserEarnedReward>(*this);
    _rewardedAd->closed.subscribe<&AdmobAds::HandleRewardedAdClosed>(*this);
    _rewardedAd->load();
}

void AdmobAds::DisplayInterstitialAd() {
    if (_interstitialAd && _interstitialAd->isLoaded())
        _interstitialAd->show();
    else
        engine_.log().debug("not ready ads");
}

void AdmobAds::DisplayRewardedAd() {
    if (_rewardedAd && _rewardedAd->isLoaded()) _rewardedAd->show();
}

void AdmobAds::HandleOnAdClosed() {
    // The closed ad is spent: it goes, and the next one starts loading at once.
    _interstitialAd.reset();
    RequestInterstitial();
}

void AdmobAds::HandleUserEarnedReward() {
    engine_.log().debug("REWARD!!!");
}

void AdmobAds::HandleRewardedAdClosed() {
    RequestRewarded();
}

void AdmobAds::controllerGone() {
    if (!_rewardedAd) return;
    _rewardedAd->earnedReward.unsubscribe<&AdmobAds::HandleUserEarnedReward>(*this);
    _rewardedAd->closed.unsubscribe<&AdmobAds::HandleRewardedAdClosed>(*this);
}

bool AdmobAds::showing() const {
    const auto shown = [](const engine::Ad* ad) {
        return ad && ad->state() == engine::AdState::Showing;
    };
    return shown(_interstitialAd.get()) || shown(_rewardedAd.get());
}

AdmobAds& AdmobAdsKeeper::add() {
    // Only the newest set is reachable through AdmobManager; an older one stays while its
    // ad is on screen, so that closing it still loads the next one.
    std::erase_if(sets_, [](const std::unique_ptr<AdmobAds>& set) { return !set->showing(); });
    sets_.push_back(std::make_unique<AdmobAds>(engine_));
    return *sets_.back();
}

} // namespace quorbel
