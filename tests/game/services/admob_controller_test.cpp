// The ad controller: one interstitial and one rewarded ad kept loaded, shown on request
// and replaced after each close.
#include <gtest/gtest.h>

#include "engine/services/ads.hpp"
#include "game/services/GoogleAdMobController.hpp"
#include "platform/headless/simulated_ad_network.hpp"
#include "support/scoring_fixture.hpp"

namespace quorbel {
namespace {

class AdController : public testing_support::ScoringFixture {
public:
    void start(double fillRate = 1) {
        engine::simulatedNetwork(ads())->setFillRate(fillRate);
        buildList(R"(["Play", "Other"])");
        scene("Play", std::string("[") + kAds + "]");
        scene("Other", "[]");
        load("Play");
        step(2); // started, then the loads are answered
    }
    engine::Ads& ads() { return engine().system<engine::Ads>(); }
    GoogleAdMobController& controller() { return component<GoogleAdMobController>("Ads"); }
    int linesOf(const std::string& text) {
        const auto lines = debugLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
};

TEST_F(AdController, StartsTheLayerAndLoadsOneAdOfEachKindWithTheSettingsIds) {
    start();
    EXPECT_EQ(GoogleAdMobController::latestAds.get(), controller().ads());
    EXPECT_TRUE(ads().initialized());
    ASSERT_NE(controller().interstitialAd(), nullptr);
    ASSERT_NE(controller().rewardedAd(), nullptr);
    EXPECT_EQ(controller().interstitialAd()->unitId(), "unit/interstitial");
    EXPECT_EQ(controller().rewardedAd()->unitId(), "unit/rewarded");
    EXPECT_TRUE(controller().interstitialAd()->isLoaded());
    EXPECT_TRUE(controller().rewardedAd()->isLoaded());
}

TEST_F(AdController, EachDisplayShowsItsAdWhenLoadedAndOnlyTheInterstitialComplains) {
    struct Case {
        const char* name;
        void (GoogleAdMobController::*display)();
        double fillRate;
        std::vector<engine::AdShow> shows;
        int notReady;
    };
    const std::vector<Case> cases = {
        {"interstitial",
         &GoogleAdMobController::showInterstitialAd,
         1,
         {{engine::AdKind::Interstitial, "unit/interstitial"}},
         0},
        {"interstitial not loaded", &GoogleAdMobController::showInterstitialAd, 0, {}, 1},
        {"rewarded",
         &GoogleAdMobController::showRewardedAd,
         1,
         {{engine::AdKind::Rewarded, "unit/rewarded"}},
         0},
        {"rewarded not loaded", &GoogleAdMobController::showRewardedAd, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner_.reset();
        engine_.reset();
        start(c.fillRate);
        (controller().*c.display)();
        EXPECT_EQ(ads().shows(), c.shows);
        EXPECT_EQ(linesOf("not ready ads"), c.notReady);
        EXPECT_EQ(debugLines().size(), static_cast<std::size_t>(c.notReady)) << "nothing else";
    }
}

TEST_F(AdController, AClosedInterstitialIsReplacedByANewOneLoadingAtOnce) {
    start();
    const engine::Ref<engine::InterstitialAd> first = controller().interstitialAd();
    controller().showInterstitialAd();
    ads().closeShownAd(false);
    EXPECT_FALSE(first) << "the closed ad is destroyed";
    ASSERT_NE(controller().interstitialAd(), nullptr);
    EXPECT_EQ(controller().interstitialAd()->state(), engine::AdState::Loading);
    controller().showInterstitialAd();
    EXPECT_EQ(linesOf("not ready ads"), 1) << "nothing is loaded right after the close";
    step();
    controller().showInterstitialAd();
    EXPECT_EQ(ads().shows().size(), 2u);
}

TEST_F(AdController, AClosedRewardedAdIsReplacedAndTheRewardIsOnlyLogged) {
    for (bool earned : {true, false}) {
        SCOPED_TRACE(earned ? "reward earned" : "closed early");
        runner_.reset();
        engine_.reset();
        start();
        const engine::Ref<engine::RewardedAd> first = controller().rewardedAd();
        controller().showRewardedAd();
        ads().closeShownAd(earned);
        EXPECT_EQ(linesOf("REWARD!!!"), earned ? 1 : 0);
        EXPECT_NE(controller().rewardedAd(), first.get());
        EXPECT_EQ(controller().rewardedAd()->state(), engine::AdState::Loading);
        EXPECT_TRUE(engine().prefs().entries().empty()) << "no game state changes";
    }
}

TEST_F(AdController, AnInterstitialShownAsTheSceneIsLeftStaysUpAndTheNextOneLoads) {
    start();
    controller().showInterstitialAd();
    const engine::Ref<engine::InterstitialAd> shown = controller().interstitialAd();
    engine().loadScene("Other");
    step(3);
    ASSERT_TRUE(shown) << "the ad outlives its controller's scene";
    EXPECT_EQ(ads().shownAd(), shown.get());
    EXPECT_EQ(GoogleAdMobController::latestAds->interstitialAd(), shown.get());
    ads().closeShownAd(false);
    EXPECT_FALSE(shown);
    ASSERT_NE(GoogleAdMobController::latestAds->interstitialAd(), nullptr);
    EXPECT_EQ(GoogleAdMobController::latestAds->interstitialAd()->state(), engine::AdState::Loading)
        << "interstitials keep reloading after the scene is gone";
    step();
    GoogleAdMobController::latestAds->showInterstitialAd();
    EXPECT_EQ(ads().shows().size(), 2u);
}

TEST_F(AdController, AfterItsControllerTheRewardedAdIsShownOnceAndNotReplaced) {
    start();
    engine().loadScene("Other");
    step();
    AdmobAds* left = GoogleAdMobController::latestAds.get();
    ASSERT_NE(left, nullptr) << "latestAds still leads to the ads";
    ASSERT_TRUE(left->rewardedAd()->isLoaded());
    left->showRewardedAd();
    EXPECT_EQ(ads().shows(),
              (std::vector<engine::AdShow>{{engine::AdKind::Rewarded, "unit/rewarded"}}));
    ads().closeShownAd(true);
    EXPECT_EQ(left->rewardedAd()->state(), engine::AdState::Closed) << "not replaced";
    EXPECT_EQ(linesOf("REWARD!!!"), 0) << "its handlers went with the controller";
    left->showRewardedAd();
    EXPECT_EQ(ads().shows().size(), 1u);
}

TEST_F(AdController, TheNextScenesControllerTakesOverAndTheOldAdsGoUnlessShown) {
    start();
    const engine::Ref<AdmobAds> first = GoogleAdMobController::latestAds;
    const engine::Ref<engine::InterstitialAd> ad = controller().interstitialAd();
    engine().loadScene("Play");
    step(2); // loaded, then started
    EXPECT_EQ(GoogleAdMobController::latestAds.get(), controller().ads());
    EXPECT_NE(GoogleAdMobController::latestAds.get(), first.get());
    EXPECT_FALSE(first) << "nobody can reach the old ads any more";
    EXPECT_FALSE(ad);

    // An old set whose ad is on screen stays until a later start finds it closed.
    step(); // the new controller's loads are answered
    controller().showInterstitialAd();
    const engine::Ref<AdmobAds> showing = GoogleAdMobController::latestAds;
    engine().loadScene("Play");
    step(2);
    EXPECT_TRUE(showing);
    EXPECT_TRUE(ads().isShowing());
    ads().closeShownAd(false);
    engine().loadScene("Play");
    step(2);
    EXPECT_FALSE(showing);
    EXPECT_EQ(engine().system<AdmobAdsKeeper>().sets(), 1u);
}

} // namespace
} // namespace quorbel
