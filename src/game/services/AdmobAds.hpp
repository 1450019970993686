#pragma once
// The ad objects of one ad controller. They outlive the controller's scene: an
// interstitial shown just before the scene is left stays on screen until the player closes
// it and then loads the next one, and AdmobManager keeps leading to the ads of the
// controller that started last. Only the rewarded ad's handlers end with their controller:
// a rewarded ad closed after that is not replaced.
//
// The engine keeps them (AdmobAdsKeeper); a controller's start adds its own set and drops
// the older sets that nobody can reach any more, unless one of their ads is on screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ads.hpp"
#include "engine/engine.hpp"
#include "engine/core/object.hpp"

namespace quorbel {

class AdmobAds : public engine::Object {
public:
    /// Starts loading one ad of each kind for the settings' unit identifiers.
    explicit AdmobAds(engine::Engine& engine);
    AdmobAds(const AdmobAds&) = delete;
    AdmobAds& operator=(const AdmobAds&) = delete;

    /// Shows the interstitial if one is loaded, otherwise logs "not ready ads".
    void DisplayInterstitialAd();
    /// Shows the rewarded ad if one is loaded, otherwise does nothing.
    void DisplayRewardedAd();

    void HandleOnAdClosed();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    /// The controller is gone: the rewarded ad's handlers are unsubscribed.
    void controllerGone();

    [[nodiscard]] engine::InterstitialAd* interstitialAd() const { return _interstitialAd.get(); }
    [[nodiscard]] engine::RewardedAd* rewardedAd() const { return _rewardedAd.get(); }
    /// One of the two ads is on screen.
    [[nodiscard]] bool showing() const;

private:
    void RequestInterstitial();
    void RequestRewarded();

    engine::Engine& engine_;
    std::string _interstitialId;
    std::string _rewardedId;
    // Each request replaces the ad with a new one.
    std::unique_ptr<engine::InterstitialAd> _interstitialAd;
    std::unique_ptr<engine::RewardedAd> _rewardedAd;
};

/// Holds every controller's ads for as long as they can still be reached or are shown.
class AdmobAdsKeeper final : public engine::EngineSystem {
public:
    explicit AdmobAdsKeeper(engine::Engine& engine) : engine_(engine) {}

    /// A new set for a starting controller; the older ones go unless they are on screen.
    AdmobAds& add();
    [[nodiscard]] std::size_t sets() const { return sets_.size(); }

private:
    engine::Engine& engine_;
    std::vector<std::unique_ptr<AdmobAds>> sets_;
};

} // namespace quorbel
