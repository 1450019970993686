#pragma once
// The game's one contact with the ad layer: keeps one interstitial and one rewarded ad
// loaded, shows them on request and loads a fresh one after each is closed. Callers reach
// the ads of the controller that started last through latestAds and learn nothing about
// the ad: they grant their rewards themselves. The ads outlive the controller's scene
// (game/services/AdmobAds.hpp).
#include "engine/core/component.hpp"
#include "engine/services/ads.hpp"
#include "game/services/AdmobAds.hpp"

namespace quorbel {

class GoogleAdMobController : public engine::Component {
public:
    /// The ads of the controller that started most recently; they stay after its scene.
    static inline engine::Ref<AdmobAds> latestAds;

    void onStart() override;
    void onDestroy() override;

    /// Shows the interstitial if one is loaded, otherwise logs "not ready ads".
    void showInterstitialAd();
    /// Shows the rewarded ad if one is loaded, otherwise does nothing.
    void showRewardedAd();

    /// This controller's ads, or nullptr before its start.
    [[nodiscard]] AdmobAds* ads() const { return ads_.get(); }
    [[nodiscard]] engine::InterstitialAd* interstitialAd() const {
        return ads_ ? ads_->interstitialAd() : nullptr;
    }
    [[nodiscard]] engine::RewardedAd* rewardedAd() const {
        return ads_ ? ads_->rewardedAd() : nullptr;
    }

private:
    engine::Ref<AdmobAds> ads_;
};

} // namespace quorbel
