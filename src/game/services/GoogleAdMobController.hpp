#pragma once
// The game's one contact with the ad layer: keeps one interstitial and one rewarded ad
// loaded, shows them on request and loads a fresh one after each is closed. Callers reach
// the controller that started last through AdmobManager and learn nothing about the ad:
// they grant their rewards themselves.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/services/ads.hpp"

namespace quorbel {

class GoogleAdMobController : public engine::Component {
public:
    /// The controller that started most recently; reads null once it is destroyed.
    static inline engine::Ref<GoogleAdMobController> AdmobManager;

    void onStart() override;
    void onDestroy() override;

    /// Shows the interstitial if one is loaded, otherwise logs "not ready ads".
    void DisplayInterstitialAd();
    /// Shows the rewarded ad if one is loaded, otherwise does nothing.
    void DisplayRewardedAd();

    void HandleOnAdClosed();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    [[nodiscard]] engine::InterstitialAd* interstitialAd() const { return _interstitialAd.get(); }
    [[nodiscard]] engine::RewardedAd* rewardedAd() const { return _rewardedAd.get(); }

private:
    void RequestInterstitial();
    void RequestRewarded();

    // The ad-unit identifiers come from the ad layer's settings file.
    std::string _interstitialId;
    std::string _rewardedId;
    // Each request replaces the ad with a new one; the controller owns both.
    std::unique_ptr<engine::InterstitialAd> _interstitialAd;
    std::unique_ptr<engine::RewardedAd> _rewardedAd;
};

} // namespace quorbel
