#pragma once
// The ad objects of one ad controller. They outlive the controller's scene: an
// interstitial shown just before the scene is left stays on screen until the player closes
// it and then loads the next one, and latestAds keeps leading to the ads of the
// controller that started last. Only the rewarded ad's handlers end with their controller:
// a rewarded ad closed after that is not replaced.
//
// The engine keeps them (AdmobAdsKeeper); a controller's start adds its own set and drops
// the older sets that nobody can reach any more, unless one of their ads is on screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/engine.hpp"
#include "engine/services/ads.hpp"

namespace quorbel {

class AdmobAds : public engine::Object {
public:
    /// Starts loading one ad of each kind for the settings' unit identifiers.
    explicit AdmobAds(engine::Engine& engine);
    AdmobAds(const AdmobAds&) = delete;
    AdmobAds& operator=(const AdmobAds&) = delete;

    /// Shows the interstitial if one is loaded, otherwise logs "not ready ads".
    void showInterstitialAd();
    /// Shows the rewarded ad if one is loaded, otherwise does nothing.
    void showRewardedAd();

    void onInterstitialClosed();
    void onRewardEarned();
    void onRewardedClosed();

    /// The controller is gone: the rewarded ad's handlers are unsubscribed.
    void controllerGone();

    [[nodiscard]] engine::InterstitialAd* interstitialAd() const { return interstitialAd_.get(); }
    [[nodiscard]] engine::RewardedAd* rewardedAd() const { return rewardedAd_.get(); }
    /// One of the two ads is on screen.
    [[nodiscard]] bool showing() const;

private:
    void requestInterstitial();
    void requestRewarded();

    engine::Engine& engine_;
    std::string interstitialId_;
    std::string rewardedId_;
    // Each request replaces the ad with a new one.
    std::unique_ptr<engine::InterstitialAd> interstitialAd_;
    std::unique_ptr<engine::RewardedAd> rewardedAd_;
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
