#include "game/services/GoogleAdMobController.hpp"

#include "engine/engine.hpp"

namespace quorbel {

void GoogleAdMobController::onStart() {
    engine().system<engine::Ads>().initialize();
    AdmobAds& ads = engine().system<AdmobAdsKeeper>().add();
    ads_ = ads;
    latestAds = ads;
}

void GoogleAdMobController::onDestroy() {
    if (AdmobAds* ads = ads_.get()) ads->controllerGone();
}

void GoogleAdMobController::showInterstitialAd() {
    if (AdmobAds* ads = ads_.get()) ads->showInterstitialAd();
}

void GoogleAdMobController::showRewardedAd() {
    if (AdmobAds* ads = ads_.get()) ads->showRewardedAd();
}

} // namespace quorbel
