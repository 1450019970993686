#include "game/services/AdmobAds.hpp"

#include <algorithm>

namespace quorbel {

AdmobAds::AdmobAds(engine::Engine& engine) : engine_(engine) {
    engine::Ads& ads = engine_.system<engine::Ads>();
    interstitialId_ = ads.settings().interstitialUnitId;
    rewardedId_ = ads.settings().rewardedUnitId;
    requestInterstitial();
    requestRewarded();
}

void AdmobAds::requestInterstitial() {
    interstitialAd_ =
        std::make_unique<engine::InterstitialAd>(engine_.system<engine::Ads>(), interstitialId_);
    interstitialAd_->closed.subscribe<&AdmobAds::onInterstitialClosed>(*this);
    interstitialAd_->load();
}

void AdmobAds::requestRewarded() {
    rewardedAd_ = std::make_unique<engine::RewardedAd>(engine_.system<engine::Ads>(), rewardedId_);
    rewardedAd_->earnedReward.subscribe<&AdmobAds::onRewardEarned>(*this);
    rewardedAd_->closed.subscribe<&AdmobAds::onRewardedClosed>(*this);
    rewardedAd_->load();
}

void AdmobAds::showInterstitialAd() {
    if (interstitialAd_ && interstitialAd_->isLoaded())
        interstitialAd_->show();
    else
        engine_.log().debug("not ready ads");
}

void AdmobAds::showRewardedAd() {
    if (rewardedAd_ && rewardedAd_->isLoaded()) rewardedAd_->show();
}

void AdmobAds::onInterstitialClosed() {
    // The closed ad is spent: it goes, and the next one starts loading at once.
    interstitialAd_.reset();
    requestInterstitial();
}

void AdmobAds::onRewardEarned() {
    engine_.log().debug("REWARD!!!");
}

void AdmobAds::onRewardedClosed() {
    requestRewarded();
}

void AdmobAds::controllerGone() {
    if (!rewardedAd_) return;
    rewardedAd_->earnedReward.unsubscribe<&AdmobAds::onRewardEarned>(*this);
    rewardedAd_->closed.unsubscribe<&AdmobAds::onRewardedClosed>(*this);
}

bool AdmobAds::showing() const {
    const auto shown = [](const engine::Ad* ad) {
        return ad && ad->state() == engine::AdState::Showing;
    };
    return shown(interstitialAd_.get()) || shown(rewardedAd_.get());
}

AdmobAds& AdmobAdsKeeper::add() {
    // Only the newest set is reachable through latestAds; an older one stays while its
    // ad is on screen, so that closing it still loads the next one.
    std::erase_if(sets_, [](const std::unique_ptr<AdmobAds>& set) { return !set->showing(); });
    sets_.push_back(std::make_unique<AdmobAds>(engine_));
    return *sets_.back();
}

} // namespace quorbel
