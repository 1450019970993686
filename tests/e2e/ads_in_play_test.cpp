// Advertisements as a player meets them in the real scenes: the ads outlive the Game
// scene, the shop shows the rewarded ad they left, and while an ad is up the game behind
// it stands still, hears nothing and stays as it was.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/replay.hpp"
#include "app/replay_script.hpp"
#include "app/trace.hpp"
#include "engine/services/ads.hpp"
#include "engine/audio/audio_system.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/simulated_ad_network.hpp"
#include "support/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;

class AdsInPlay : public MenuFixture {
protected:
    /// A fresh install that played the puzzle once and went on to the shop.
    void toTheShopAfterAGame(int coins) {
        freshStart();
        engine::Ads& ads = engine().system<engine::Ads>();
        engine::simulatedNetwork(ads)->setLoadSeconds(0);
        engine::simulatedNetwork(ads)->setFillRate(1);
        open("Game");
        step(2); // the controller starts and its loads are answered
        engine().prefs().setInt("ScoreCa", coins);
        open("ShopMenu");
        step();
    }
    engine::Ads& ads() { return engine().system<engine::Ads>(); }
    /// The music's voice is paused by the last request about it.
    bool musicPaused() {
        bool paused = false;
        for (const auto& r : engine::headlessDevice(engine().system<engine::AudioSystem>())->requests())
            if (r.clip == "music") {
                if (r.kind == engine::AudioRequest::Kind::Pause) paused = true;
                if (r.kind == engine::AudioRequest::Kind::Resume ||
                    r.kind == engine::AudioRequest::Kind::Play)
                    paused = false;
            }
        return paused;
    }
};

TEST_F(AdsInPlay, TheShopsWatchAnAdButtonsShowTheRewardedAdLeftByTheGameScene) {
    const char* const buttons[] = {"Canvas/AddCoin", "Canvas/PanelAddCoin/Panel/WatchAd"};
    for (const char* button : buttons) {
        SCOPED_TRACE(button);
        toTheShopAfterAGame(40);
        if (std::string(button).starts_with("Canvas/PanelAddCoin")) {
            object("Canvas/PanelAddCoin").setActive(true); // as a short purchase opens it
            step();
        }
        click(button);
        ASSERT_EQ(ads().shows().size(), 1u);
        EXPECT_EQ(ads().shows()[0].kind, engine::AdKind::Rewarded);
        EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 290) << "credited at the call";
        EXPECT_GT(ads().closeCountdown(), 0) << "the rewarded ad counts down";
        EXPECT_FALSE(ads().close());
        seconds(5.5);
        EXPECT_TRUE(ads().isShowing());
        EXPECT_TRUE(ads().close());
        step();
        EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 290) << "closing pays nothing more";
        click(button);
        EXPECT_EQ(ads().shows().size(), 1u)
            << "its controller is gone, so the closed rewarded ad is not replaced";
        EXPECT_EQ(errors(), "");
    }
}

TEST_F(AdsInPlay, UnderAnAdGameTimeAndTheMusicStandStill) {
    toTheShopAfterAGame(40);
    step(5);
    EXPECT_FALSE(musicPaused());
    const double before = engine().time().time;
    click("Canvas/AddCoin");
    seconds(2);
    EXPECT_TRUE(musicPaused());
    EXPECT_LT(engine().time().time - before, 0.1) << "game time stood still";
    EXPECT_TRUE(object("Canvas/CoinEffect").activeSelf()) << "its 2 s hide waits for the game";
    ads().closeShownAd(true);
    step();
    EXPECT_FALSE(musicPaused());
    seconds(2.1);
    EXPECT_FALSE(object("Canvas/CoinEffect").activeSelf());
}

TEST_F(AdsInPlay, ReplayingClicksAndKeysUnderAnAdChangesNothingBehindIt) {
    const std::string opening = "click Canvas/AddCoin\nframes 2\n";
    const std::string underTheAd = "click Canvas/Items/Item1/Button\nclick Canvas/Back\n"
                                   "drag 0 0 300 300 4\nkey B\nframes 2\n";
    const std::string idle = "frames 10\n";
    auto run = [&](const std::string& middle) {
        toTheShopAfterAGame(5000);
        const std::string text = opening + middle + "snapshot\n";
        const quorbel::app::ScriptParse parsed = quorbel::app::parseScript(text, "ad.txt");
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        std::ostringstream traced, err;
        {
            quorbel::app::Trace trace(engine(), traced);
            EXPECT_EQ(quorbel::app::playScript(engine(), parsed.commands, "ad.txt", &trace, err), 0)
                << err.str();
        }
        EXPECT_TRUE(ads().isShowing());
        const std::string all = traced.str();
        // The snapshot without its frame number: the two scripts take different frames.
        const std::size_t last = all.rfind("\"scene\":{");
        return std::make_pair(last == std::string::npos ? all : all.substr(last),
                              engine().prefs().entries());
    };
    const auto quiet = run(idle);
    const auto clicked = run(underTheAd);
    EXPECT_EQ(scene(), "ShopMenu") << "the back button under the ad was not pressed";
    EXPECT_EQ(clicked.first, quiet.first);
    EXPECT_EQ(clicked.second, quiet.second) << "nothing bought, nothing stored";
}

} // namespace
