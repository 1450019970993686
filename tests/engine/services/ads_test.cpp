// The advertisement SDK layer: its settings file, loads that take time and may fail, showing,
// the countdown of the rewarded ad, closing with its events, and ads outliving one another.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/ads.hpp"
#include "platform/headless/simulated_ad_network.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::AdKind;
using engine::AdState;
using testing_support::EngineFixture;
using Strings = std::vector<std::string>;

std::string settingsJson(double fillRate, double loadSeconds, double countdown) {
    return R"({"interstitialUnitId": "test-interstitial", "rewardedUnitId": "test-rewarded",)"
           R"( "fillRate": )" +
           std::to_string(fillRate) + R"(, "loadSeconds": )" + std::to_string(loadSeconds) +
           R"(, "rewardedCloseAfterSeconds": )" + std::to_string(countdown) + "}";
}

/// Stands for the game's ad controller: records the events it receives and, like the
/// controller, can replace its ad when one closes.
class Listener : public engine::Object {
public:
    Strings calls;
    engine::Ads* ads = nullptr;
    std::unique_ptr<engine::InterstitialAd> interstitial;
    std::unique_ptr<engine::RewardedAd> rewarded;

    void OnInitialized() { calls.push_back("initialized"); }
    void OnClosed() { calls.push_back("closed"); }
    void OnReward() { calls.push_back("reward"); }
    void OnRewardDestroyAd() {
        calls.push_back("reward");
        rewarded.reset();
    }
    /// What the controller does on a closed interstitial: a new one, loading at once.
    void OnClosedRequestAnother() {
        calls.push_back("closed");
        interstitial = std::make_unique<engine::InterstitialAd>(*ads, "test-interstitial");
        interstitial->load();
    }
};

class AdLayer : public EngineFixture {
public:
    void SetUp() override { asset("config/ads.json", settingsJson(1, 2, 5)); }

    engine::Ads& ads() { return engine().system<engine::Ads>(); }

    std::unique_ptr<engine::InterstitialAd> loadedInterstitial() {
        auto ad = std::make_unique<engine::InterstitialAd>(ads(), "test-interstitial");
        ad->load();
        runner().runSeconds(2.1);
        EXPECT_EQ(ad->state(), AdState::Loaded);
        return ad;
    }
    std::unique_ptr<engine::RewardedAd> loadedRewarded() {
        auto ad = std::make_unique<engine::RewardedAd>(ads(), "test-rewarded");
        ad->load();
        runner().runSeconds(2.1);
        EXPECT_EQ(ad->state(), AdState::Loaded);
        return ad;
    }
    void subscribe(engine::Ad& ad) { ad.closed.subscribe<&Listener::OnClosed>(listener); }
    void subscribe(engine::RewardedAd& ad) {
        ad.earnedReward.subscribe<&Listener::OnReward>(listener);
        ad.closed.subscribe<&Listener::OnClosed>(listener);
    }

    Listener listener;
};

// --- Settings ---------------------------------------------------------------------------

TEST_F(AdLayer, SettingsComeFromTheFile) {
    asset("config/ads.json", settingsJson(0.25, 1.5, 4));
    const engine::AdSettings& s = ads().settings();
    EXPECT_EQ(s.interstitialUnitId, "test-interstitial");
    EXPECT_EQ(s.rewardedUnitId, "test-rewarded");
    EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(s.loadSeconds, 1.5);
    EXPECT_DOUBLE_EQ(s.rewardedCloseAfterSeconds, 4);
    ASSERT_NE(engine::simulatedNetwork(ads()), nullptr);
    EXPECT_DOUBLE_EQ(engine::simulatedNetwork(ads())->fillRate(), 0.25);
    EXPECT_DOUBLE_EQ(engine::simulatedNetwork(ads())->loadSeconds(), 1.5);
    EXPECT_EQ(errors(), "");
}

TEST(AdSettingsFile, TheShippedFileIsValid) {
    const auto s = engine::AdSettings::load(std::string(QUORBEL_ASSETS_DIR) + "/config/ads.json",
                                            "config/ads.json");
    EXPECT_FALSE(s.interstitialUnitId.empty());
    EXPECT_NE(s.interstitialUnitId, s.rewardedUnitId);
}

struct BadSettings {
    const char* name;
    const char* json;
    const char* expected; ///< part of the error text
};

class AdSettingsErrors : public ::testing::TestWithParam<BadSettings> {};

TEST_P(AdSettingsErrors, NameTheFileAndTheField) {
    try {
        static_cast<void>(engine::AdSettings::parse(GetParam().json, "config/ads.json"));
        FAIL() << "accepted";
    } catch (const engine::LoadError& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("config/ads.json: ", 0), 0u) << text;
        EXPECT_NE(text.find(GetParam().expected), std::string::npos) << text;
    }
}

#define AD_FIELDS_EXCEPT_FILL                                                                      \
    R"("interstitialUnitId": "i", "rewardedUnitId": "r", "loadSeconds": 1, )"                      \
    R"("rewardedCloseAfterSeconds": 5)"

INSTANTIATE_TEST_SUITE_P(
    Table, AdSettingsErrors,
    ::testing::Values(
        BadSettings{"NotJson", "{", "not valid JSON"},
        // The JSON reader fails on such a number with an error of its own kind.
        BadSettings{"NumberBeyondADouble", "{\"fillRate\": 1e400}", "not valid JSON"},
        BadSettings{"NotAnObject", "[]", "the top level is not an object"},
        BadSettings{"MissingField", "{" AD_FIELDS_EXCEPT_FILL "}", "field 'fillRate': missing"},
        BadSettings{"RateAboveOne", "{" AD_FIELDS_EXCEPT_FILL R"(, "fillRate": 1.5})",
                    "field 'fillRate': must be between 0 and 1, got 1.5"},
        BadSettings{"RateBelowZero", "{" AD_FIELDS_EXCEPT_FILL R"(, "fillRate": -0.5})",
                    "field 'fillRate': must be between 0 and 1"},
        BadSettings{"RateAsText", "{" AD_FIELDS_EXCEPT_FILL R"(, "fillRate": "0.5"})",
                    "field 'fillRate': expected a number"},
        BadSettings{"NegativeLatency",
                    R"({"interstitialUnitId": "i", "rewardedUnitId": "r", "fillRate": 1,)"
                    R"( "loadSeconds": -1, "rewardedCloseAfterSeconds": 5})",
                    "field 'loadSeconds': must be 0 or more"},
        BadSettings{"NegativeCountdown",
                    R"({"interstitialUnitId": "i", "rewardedUnitId": "r", "fillRate": 1,)"
                    R"( "loadSeconds": 1, "rewardedCloseAfterSeconds": -5})",
                    "field 'rewardedCloseAfterSeconds': must be 0 or more"},
        BadSettings{"EmptyUnitId",
                    R"({"interstitialUnitId": "", "rewardedUnitId": "r", "fillRate": 1,)"
                    R"( "loadSeconds": 1, "rewardedCloseAfterSeconds": 5})",
                    "field 'interstitialUnitId': must not be empty"},
        BadSettings{"UnitIdAsNumber",
                    R"({"interstitialUnitId": "i", "rewardedUnitId": 7, "fillRate": 1,)"
                    R"( "loadSeconds": 1, "rewardedCloseAfterSeconds": 5})",
                    "field 'rewardedUnitId': expected a text"},
        BadSettings{"MisspelledField", "{" AD_FIELDS_EXCEPT_FILL R"(, "fillrate": 1})",
                    "field 'fillrate': unknown setting"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AdLayer, AMissingOrBadFileIsLoggedAndNoAdLoads) {
    asset("config/ads.json", R"({"fillRate": 1})");
    auto ad = std::make_unique<engine::InterstitialAd>(ads(), "x");
    EXPECT_NE(errors().find("ads: config/ads.json: field"), std::string::npos) << errors();
    ad->load();
    runner().runSeconds(5);
    EXPECT_EQ(ad->state(), AdState::FailedToLoad);
}

// --- Loading ----------------------------------------------------------------------------

struct LoadCase {
    const char* name;
    double fillRate;
    double loadSeconds;
    AdState after;
};

class AdLoads : public AdLayer, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdLoads, TakeTheirTimeAndSucceedOrFailByTheFillRate) {
    asset("config/ads.json", settingsJson(GetParam().fillRate, GetParam().loadSeconds, 5));
    engine::RewardedAd ad(ads(), "test-rewarded");
    ad.load();
    EXPECT_EQ(ad.state(), AdState::Loading); // never answered inside the call
    EXPECT_FALSE(ad.isLoaded());
    if (GetParam().loadSeconds > 0.5) {
        runner().runSeconds(GetParam().loadSeconds - 0.5);
        EXPECT_EQ(ad.state(), AdState::Loading);
    }
    runner().runSeconds(0.5);
    step();
    EXPECT_EQ(ad.state(), GetParam().after);
    EXPECT_EQ(ad.isLoaded(), GetParam().after == AdState::Loaded);
}

INSTANTIATE_TEST_SUITE_P(Table, AdLoads,
                         ::testing::Values(LoadCase{"Filled", 1, 2, AdState::Loaded},
                                           LoadCase{"NotFilled", 0, 2, AdState::FailedToLoad},
                                           LoadCase{"InstantIsStillLater", 1, 0, AdState::Loaded},
                                           LoadCase{"SlowNetwork", 1, 6, AdState::Loaded}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AdLayer, LoadsGoOnInRealTimeWhileTheGameIsPaused) {
    engine().time().timeScale = 0;
    engine::InterstitialAd ad(ads(), "test-interstitial");
    ad.load();
    runner().runSeconds(2.1);
    EXPECT_EQ(ad.state(), AdState::Loaded);
}

TEST_F(AdLayer, AFractionalFillRateFillsSomeLoadsAndNotOthers) {
    asset("config/ads.json", settingsJson(0.5, 0, 5));
    std::vector<std::unique_ptr<engine::InterstitialAd>> made;
    for (int i = 0; i < 100; ++i) {
        made.push_back(std::make_unique<engine::InterstitialAd>(ads(), "test-interstitial"));
        made.back()->load();
    }
    step();
    int filled = 0;
    for (const auto& ad : made) {
        EXPECT_NE(ad->state(), AdState::Loading);
        filled += ad->isLoaded() ? 1 : 0;
    }
    EXPECT_GT(filled, 20);
    EXPECT_LT(filled, 80);
}

TEST_F(AdLayer, TheFillRateAppliesToLoadsNotAnsweredYetAndAFailedAdMayLoadAgain) {
    engine::InterstitialAd ad(ads(), "test-interstitial");
    ad.load();
    engine::simulatedNetwork(ads())->setFillRate(0);
    runner().runSeconds(2.1);
    EXPECT_EQ(ad.state(), AdState::FailedToLoad);
    engine::simulatedNetwork(ads())->setFillRate(1);
    ad.load();
    EXPECT_EQ(ad.state(), AdState::Loading);
    runner().runSeconds(2.1);
    EXPECT_EQ(ad.state(), AdState::Loaded);
}

TEST_F(AdLayer, ADestroyedAdCancelsItsLoad) {
    auto ad = std::make_unique<engine::InterstitialAd>(ads(), "test-interstitial");
    ad->load();
    EXPECT_EQ(engine::simulatedNetwork(ads())->pendingLoads(), 1u);
    ad.reset();
    EXPECT_EQ(engine::simulatedNetwork(ads())->pendingLoads(), 0u);
    runner().runSeconds(3);
}

TEST_F(AdLayer, ANewNetworkAnswersTheLoadsStillWaiting) {
    engine::InterstitialAd ad(ads(), "test-interstitial");
    ad.load();
    ads().setNetwork(std::make_unique<engine::SimulatedAdNetwork>(1.0, 0.0, 7));
    step();
    EXPECT_EQ(ad.state(), AdState::Loaded);
}

// --- Initialising -----------------------------------------------------------------------

TEST_F(AdLayer, InitialisationCompletesOnTheNextFrameAndSkipsAGoneListener) {
    auto gone = std::make_unique<Listener>();
    ads().initialize<&Listener::OnInitialized>(listener);
    ads().initialize<&Listener::OnInitialized>(*gone);
    EXPECT_FALSE(ads().initialized());
    EXPECT_TRUE(listener.calls.empty());
    gone.reset();
    step();
    EXPECT_TRUE(ads().initialized());
    step();
    EXPECT_EQ(listener.calls, Strings{"initialized"}); // once, and not for the gone one
}

// --- Showing and closing ----------------------------------------------------------------

TEST_F(AdLayer, ShowDoesNothingUnlessTheAdIsLoaded) {
    engine::InterstitialAd fresh(ads(), "test-interstitial");
    fresh.show();
    engine::InterstitialAd loading(ads(), "test-interstitial");
    loading.load();
    loading.show();
    engine::simulatedNetwork(ads())->setFillRate(0);
    runner().runSeconds(2.1);
    ASSERT_EQ(loading.state(), AdState::FailedToLoad);
    loading.show();
    EXPECT_FALSE(ads().isShowing());
    EXPECT_TRUE(ads().shows().empty());
}

TEST_F(AdLayer, AShownInterstitialClosesOnceAndIsSpent) {
    auto ad = loadedInterstitial();
    subscribe(*ad);
    ad->show();
    ASSERT_TRUE(ads().isShowing());
    EXPECT_EQ(ads().shownAd(), ad.get());
    EXPECT_EQ(ad->state(), AdState::Showing);
    EXPECT_EQ(ads().closeCountdown(), 0);
    EXPECT_TRUE(listener.calls.empty()); // nothing until the player closes it

    EXPECT_TRUE(ads().close());
    EXPECT_EQ(listener.calls, Strings{"closed"});
    EXPECT_FALSE(ads().isShowing());
    EXPECT_EQ(ad->state(), AdState::Closed);

    EXPECT_FALSE(ads().close());
    ads().closeShownAd(true);
    ad->show();
    ad->load();
    step();
    EXPECT_EQ(listener.calls, Strings{"closed"});
    EXPECT_FALSE(ads().isShowing());
    EXPECT_EQ(ads().shows(),
              (std::vector<engine::AdShow>{{AdKind::Interstitial, "test-interstitial"}}));
}

TEST_F(AdLayer, OneAdOnScreenAtATime) {
    auto first = loadedInterstitial();
    auto second = loadedRewarded();
    first->show();
    second->show();
    EXPECT_EQ(ads().shownAd(), first.get());
    EXPECT_EQ(second->state(), AdState::Loaded);
    ads().closeShownAd(false);
    second->show();
    EXPECT_EQ(ads().shownAd(), second.get());
    EXPECT_EQ(ads().shows(),
              (std::vector<engine::AdShow>{{AdKind::Interstitial, "test-interstitial"},
                                           {AdKind::Rewarded, "test-rewarded"}}));
}

TEST_F(AdLayer, TheRewardedAdClosesOnlyAfterItsCountdownAndThenEarnsItsReward) {
    auto ad = loadedRewarded();
    subscribe(*ad);
    ad->show();
    EXPECT_DOUBLE_EQ(ads().closeCountdown(), 5);
    runner().runSeconds(4);
    EXPECT_GT(ads().closeCountdown(), 0);
    EXPECT_LT(ads().closeCountdown(), 1.01);
    EXPECT_FALSE(ads().close());
    EXPECT_TRUE(ads().isShowing());
    EXPECT_TRUE(listener.calls.empty());

    runner().runSeconds(1.05);
    EXPECT_EQ(ads().closeCountdown(), 0);
    EXPECT_TRUE(ads().close());
    EXPECT_EQ(listener.calls, (Strings{"reward", "closed"}));
    ads().closeShownAd(true);
    EXPECT_EQ(listener.calls, (Strings{"reward", "closed"}));
}

struct CloseCase {
    const char* name;
    AdKind kind;
    bool rewardEarned;
    Strings calls;
};

class AdCloses : public AdLayer, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AdCloses, ControlCloseRaisesTheRewardOnlyWhenEarned) {
    std::unique_ptr<engine::Ad> ad;
    if (GetParam().kind == AdKind::Rewarded) {
        auto rewarded = loadedRewarded();
        subscribe(*rewarded);
        ad = std::move(rewarded);
    } else {
        auto interstitial = loadedInterstitial();
        subscribe(*interstitial);
        ad = std::move(interstitial);
    }
    ad->show();
    ads().closeShownAd(GetParam().rewardEarned); // during the countdown: the test decides
    EXPECT_EQ(listener.calls, GetParam().calls);
    EXPECT_FALSE(ads().isShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdCloses,
    ::testing::Values(CloseCase{"RewardedWatched", AdKind::Rewarded, true, {"reward", "closed"}},
                      CloseCase{"RewardedSkipped", AdKind::Rewarded, false, {"closed"}},
                      CloseCase{"Interstitial", AdKind::Interstitial, true, {"closed"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AdLayer, AGoneListenerIsNeverCalled) {
    auto ad = loadedRewarded();
    auto gone = std::make_unique<Listener>();
    ad->earnedReward.subscribe<&Listener::OnReward>(*gone);
    ad->closed.subscribe<&Listener::OnClosed>(*gone);
    subscribe(*ad);
    gone.reset();
    ad->show();
    ads().closeShownAd(true);
    EXPECT_EQ(listener.calls, (Strings{"reward", "closed"}));
}

TEST_F(AdLayer, AListenerMayDestroyTheAdWhileItsEventsAreRaised) {
    listener.rewarded = loadedRewarded();
    listener.rewarded->earnedReward.subscribe<&Listener::OnRewardDestroyAd>(listener);
    listener.rewarded->closed.subscribe<&Listener::OnClosed>(listener);
    listener.rewarded->show();
    ads().closeShownAd(true);
    EXPECT_EQ(listener.rewarded, nullptr);
    EXPECT_EQ(listener.calls, Strings{"reward"}); // the ad and its closed event are gone
}

TEST_F(AdLayer, TheControllerReloadsAfterAClose) {
    listener.ads = &ads();
    listener.interstitial = loadedInterstitial();
    listener.interstitial->closed.subscribe<&Listener::OnClosedRequestAnother>(listener);
    listener.interstitial->show();
    ads().closeShownAd(false);
    ASSERT_EQ(listener.calls, Strings{"closed"});

    // A display right after the close finds the new ad still loading.
    listener.interstitial->show();
    EXPECT_FALSE(ads().isShowing());
    EXPECT_EQ(listener.interstitial->state(), AdState::Loading);
    runner().runSeconds(2.1);
    listener.interstitial->show();
    EXPECT_TRUE(ads().isShowing());
    EXPECT_EQ(ads().shows().size(), 2u);
}

TEST_F(AdLayer, DestroyingTheShownAdTakesItOffTheScreenWithoutEvents) {
    auto ad = loadedInterstitial();
    subscribe(*ad);
    ad->show();
    ad.reset();
    EXPECT_FALSE(ads().isShowing());
    EXPECT_EQ(ads().shownAd(), nullptr);
    EXPECT_FALSE(ads().close());
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(AdLayer, AnAdThatOutlivesTheEngineDoesNothing) {
    auto ad = std::make_unique<engine::InterstitialAd>(ads(), "test-interstitial");
    ad->load();
    runner_.reset();
    engine_.reset();
    ad->load();
    ad->show();
    EXPECT_EQ(ad->state(), AdState::Loading);
    ad.reset(); // must not reach the gone layer
}

} // namespace
