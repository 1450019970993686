#include "game/services/GoogleAdMobController.hpp"

#include "engine/engine.hpp"

namespace quorbel {

void GoogleAdMobController::onStart() {
    engine().system<engine::Ads>().initialize();
    AdmobAds& ads = engine().system<AdmobAdsKeeper>().add();
    ads_ = ads;
    AdmobManager = ads;
}

void GoogleAdMobController::onDestroy() {
    if (AdmobAds* ads = ads_.get()) ads->controllerGone();
}

void GoogleAdMobController::DisplayInterstitialAd() {
    if (AdmobAds* ads = ads_.get()) ads->DisplayInterstitialAd();
}

void GoogleAdMobController::DisplayRewardedAd() {
    if (AdmobAds* ads = ads_.get()) ads->DisplayRewardedAd();
}

} // namespace quorbel
