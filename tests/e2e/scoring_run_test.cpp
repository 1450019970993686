// A whole run of the real "Game" scene, played with pointer drags and clicks: the best
// score saved as moves beat it, the game-over popup, the double-coin button and the new
// run that follows.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/services/ads.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "game/scoring/Scores.hpp"
#include "platform/headless/simulated_ad_network.hpp"
#include "support/puzzle_fixture.hpp"
#include "support/scoring_fixture.hpp"

namespace {

using testing_support::BarProbe;
using testing_support::PuzzleFixture;
using C = quorbel::Config::SquareColor;

class ScoringRun : public PuzzleFixture {
public:
    std::int32_t storedBestScore() {
        if (!quorbel::BinaryDataStream::Exist(engine(), "bsdat")) return -1;
        return quorbel::BinaryDataStream::Read(engine(), "bsdat").value().score;
    }
    std::string text(const char* path) {
        return object(path).getComponent<engine::TextLabel>()->text();
    }
    bool logged(const std::string& line) {
        for (const auto& l : engine().log().lines())
            if (l.text == line) return true;
        return false;
    }
};

TEST_F(ScoringRun, ToTheGameOverThenDoubleCoinsAndANewRun) {
    struct Case {
        const char* name;
        double fillRate;
        std::size_t interstitials;
    };
    const Case cases[] = {{"an interstitial is loaded", 1, 1}, {"no ad is loaded", 0, 0}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) { // a fresh install
            restart();
            std::filesystem::remove_all(dataDir() / "saves");
            engine().prefs().deleteAll();
            ASSERT_TRUE(load("Game")) << errors();
            step();
        }
        first = false;
        engine::Ads& ads = engine().system<engine::Ads>();
        engine::simulatedNetwork(ads)->setLoadSeconds(0);
        engine::simulatedNetwork(ads)->setFillRate(c.fillRate);
        step(); // the controller's loads are answered

        occupyAllButTwoPerLine();
        deal(0, "single");
        deal(1, "single");
        deal(2, "square-3");
        EXPECT_EQ(storedBestScore(), -1);
        drop(0, 0, 0);
        EXPECT_EQ(storedBestScore(), 5) << "the first scoring move saves the best at once";
        EXPECT_FALSE(object("Popup").activeSelf());

        const auto playsBefore = plays().size();
        drop(1, 1, 3); // the last piece that fits
        EXPECT_EQ(storedBestScore(), 10);
        EXPECT_FALSE(object("Popup").activeSelf()) << "the last move is seen first";
        waitForTheEnd();
        EXPECT_TRUE(object("Popup").activeSelf()) << "no piece fits: the popup opens";
        EXPECT_TRUE(object("Popup/Panel/NewBestPanel").activeSelf());
        EXPECT_FALSE(object("Popup/Panel/LosePanel").activeSelf());
        EXPECT_EQ(count(playsSince(playsBefore), "panelLoseGame"), 1);
        EXPECT_EQ(text("Canvas/ScoreText"), "10");
        EXPECT_EQ(text("Popup/Panel/NewBestPanel/FinalScore"), "10");
        EXPECT_EQ(text("Canvas/Coins/CoinText"), "3");
        EXPECT_EQ(engine().prefs().getInt("ScoreCa", -1), 0);

        // Double coins, pressed twice through the pointer where the button is on screen.
        engine().log().clearLines();
        const engine::Ref<quorbel::Scores> run = object("Scores").getComponent<quorbel::Scores>();
        testing_support::BasicPointer<PuzzleFixture> pointer(*this);
        pointer.click(pointer.over("Popup/Panel/DoubleCoinButton"));
        pointer.click(pointer.over("Popup/Panel/DoubleCoinButton"));
        EXPECT_EQ(engine().prefs().getInt("ScoreCa", -1), 6) << "twice the payout of 3, once";
        EXPECT_TRUE(logged("ScoreCa6"));
        EXPECT_TRUE(object("Popup/Panel/CoinDisplay").activeSelf());
        EXPECT_EQ(ads.shows().size(), c.interstitials);
        if (c.interstitials > 0) {
            EXPECT_EQ(ads.shows()[0].kind, engine::AdKind::Interstitial);
        }
        EXPECT_EQ(logged("not ready ads"), c.interstitials == 0);
        if (c.interstitials > 0) {
            // Game time stands still under the ad: the restart waits until it is closed.
            step(180);
            ASSERT_TRUE(run) << "the ad is still up";
            EXPECT_TRUE(ads.isShowing());
            ads.closeShownAd(false);
        }

        // One second after the first press the scene loads again; its bar hears of the
        // stored best at the end of the new scene's first frame.
        BarProbe bar(engine().time());
        step(50);
        ASSERT_TRUE(run) << "not yet";
        int frames = 0;
        while (run && frames++ < 30)
            step();
        ASSERT_FALSE(run) << "the scene was loaded again";
        EXPECT_TRUE(bar.reports.empty());
        step();
        ASSERT_EQ(bar.reports.size(), 1u);
        EXPECT_EQ(bar.reports[0].current, 0);
        EXPECT_EQ(bar.reports[0].best, 10);
        EXPECT_EQ(text("Canvas/BestScoreBar/BestText"), "10");
        EXPECT_FLOAT_EQ(
            object("Canvas/BestScoreBar/Fill").getComponent<engine::Image>()->fillAmount(), 0);
        EXPECT_EQ(text("Canvas/ScoreText"), "0") << "a new run";
        EXPECT_FALSE(object("Popup").activeSelf());
        EXPECT_EQ(engine().prefs().getInt("ScoreCa", -1), 6);
        EXPECT_EQ(errors(), "");
    }
}

TEST_F(ScoringRun, ThePopupsOwnButtonsLeaveWithoutPaying) {
    struct Case {
        const char* button;
        const char* scene;
    };
    const Case cases[] = {{"Popup/Panel/ReplayButton", "Game"},
                          {"Popup/Panel/ExitButton", "MainMenu"}};
    testing_support::BasicPointer<PuzzleFixture> pointer(*this);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(load("Game")) << errors();
        step();
        occupyAllButTwoPerLine();
        deal(0, "single");
        deal(1, "square-3");
        deal(2, "square-3");
        drop(0, 0, 0);
        waitForTheEnd();
        ASSERT_TRUE(object("Popup").activeSelf());
        const engine::Ref<quorbel::Scores> run = object("Scores").getComponent<quorbel::Scores>();
        pointer.click(pointer.over(c.button));
        EXPECT_FALSE(run) << "the scene was left at once";
        EXPECT_EQ(engine().activeSceneName(), c.scene);
        EXPECT_EQ(engine().prefs().getInt("ScoreCa", -1), 0);
    }
    // The main menu leads back to the game once its buttons have come in.
    step(90);
    pointer.click(pointer.over("Canvas/Buttons/Play"));
    EXPECT_EQ(engine().activeSceneName(), "Game");
    EXPECT_EQ(errors(), "");
}

} // namespace
