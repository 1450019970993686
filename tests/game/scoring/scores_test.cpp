// The score keeper: the running score, the best score and its file, the colour theme,
// the labels and the two paying buttons.
#include <optional>

#include <gtest/gtest.h>

#include "engine/services/ads.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/scoring/Scores.hpp"
#include "game/services/GoogleAdMobController.hpp"
#include "platform/headless/simulated_ad_network.hpp"
#include "support/scoring_fixture.hpp"

namespace quorbel {
namespace {

using C = Config::SquareColor;
using testing_support::BarProbe;

/// Every theme change the keeper raises.
class ColourProbe : public engine::Object {
public:
    ColourProbe() { GameEvents::UpdateSquareColor.subscribe<&ColourProbe::onColour>(*this); }
    ~ColourProbe() override {
        GameEvents::UpdateSquareColor.unsubscribe<&ColourProbe::onColour>(*this);
    }
    std::vector<C> seen;

private:
    void onColour(C c) { seen.push_back(c); }
};

class ScoreKeeper : public testing_support::ScoringFixture {
public:
    /// Writes the scene (with or without the ad controller), loads it and runs its first
    /// frame unless told not to.
    void start(bool withAds = true, bool firstFrame = true) {
        buildList(R"(["Play"])");
        scene("Play", std::string("[") + kSfx + "," + (withAds ? std::string(kAds) + "," : "") + R"(
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
             {"name": "Score", "components": [{"type": "TextLabel", "fields": {"text": "-"}}]},
             {"name": "Coins", "components": [{"type": "TextLabel", "fields": {"text": "-"}}]},
             {"name": "ScoreEnd", "components": [{"type": "TextLabel", "fields": {"text": "-"}}]},
             {"name": "CoinDisplay", "active": false}]},
          {"name": "Scores", "components": [{"type": "Scores", "fields": {
             "squareTextureData": "data/themes.asset.json",
             "socreText": "Canvas/Score", "CoinText": "Canvas/Coins",
             "socreTextend": "Canvas/ScoreEnd", "CoinDisplay": "Canvas/CoinDisplay"}}]}])");
        load("Play");
        if (firstFrame) step();
    }
    Scores& scores() { return component<Scores>("Scores"); }
    std::string text(const char* path) { return component<engine::TextLabel>(path).text(); }
    std::int32_t wallet() { return engine().prefs().getInt("ScoreCa", -1); }
    engine::Ads& ads() { return engine().system<engine::Ads>(); }
};

TEST_F(ScoreKeeper, AFirstRunReadsNothingAndTheFirstScoringMoveCreatesTheFile) {
    BarProbe bar(engine().time());
    start();
    step(3);
    EXPECT_TRUE(bar.reports.empty()) << "no file: the bar gets no report at start";
    EXPECT_FALSE(std::filesystem::exists(bestScoreFile()));

    GameEvents::AddScores.raise(5);
    EXPECT_EQ(storedBestScore(), 5) << "the first points make a new best, saved at once";
    ASSERT_EQ(bar.reports.size(), 1u);
    EXPECT_EQ(bar.reports[0].current, 5);
    EXPECT_EQ(bar.reports[0].best, 5);
}

TEST_F(ScoreKeeper, TheStoredBestIsReportedOnceAtTheEndOfTheFirstFrame) {
    storeBestScore(40);
    BarProbe bar(engine().time());
    start(true, false);
    EXPECT_TRUE(bar.reports.empty()) << "read at creation, reported only at the end of the frame";
    step();
    ASSERT_EQ(bar.reports.size(), 1u);
    EXPECT_EQ(bar.reports[0].current, 0);
    EXPECT_EQ(bar.reports[0].best, 40);
    EXPECT_EQ(bar.reports[0].frame, engine().time().frameCount) << "the scene's first frame";
    step(3);
    EXPECT_EQ(bar.reports.size(), 1u);
}

TEST_F(ScoreKeeper, OnlyAScoreAboveTheBestIsSavedAndTheEndOfTheGameSavesAgain) {
    storeBestScore(30);
    BarProbe bar(engine().time());
    start();
    // The file is lowered behind the keeper's back, so that any save shows (a save never
    // lowers what is on disk).
    storeBestScore(1);
    GameEvents::AddScores.raise(30);
    EXPECT_EQ(storedBestScore(), 1) << "equal to the best is not a new best";
    EXPECT_EQ(bar.reports.back().current, 30);
    EXPECT_EQ(bar.reports.back().best, 30);

    GameEvents::AddScores.raise(1);
    EXPECT_EQ(storedBestScore(), 31);
    EXPECT_EQ(bar.reports.back().best, 31);

    for (bool flag : {false, true}) {
        storeBestScore(1);
        GameEvents::GameOver.raise(flag);
        EXPECT_EQ(storedBestScore(), 31) << "the end of the game writes the best, flag " << flag;
    }
}

TEST_F(ScoreKeeper, AnUnreadableFileLeavesABestScoreOfZeroAndIsRepairedByTheNextMove) {
    std::filesystem::create_directories(bestScoreFile().parent_path());
    testing_support::writeBytes(bestScoreFile(), "not a best-score stream");
    BarProbe bar(engine().time());
    start();
    ASSERT_EQ(bar.reports.size(), 1u);
    EXPECT_EQ(bar.reports[0].best, 0);
    const auto lines = debugLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("Read filed. Error: ");
    }));
    EXPECT_NE(errors().find("is damaged"), std::string::npos) << errors();
    EXPECT_TRUE(std::filesystem::exists(bestScoreFile().string() + ".damaged-1"));

    GameEvents::AddScores.raise(5);
    EXPECT_EQ(storedBestScore(), 5);
    EXPECT_EQ(bar.reports.back().best, 5);
}

TEST_F(ScoreKeeper, TheThemeTakesOneStepPerMoveAndOnlyWithAListener) {
    struct Case {
        const char* name;
        bool listener;
        std::vector<std::int32_t> moves;
        std::vector<C> raised;
        C colour;
        std::int32_t threshold;
    };
    const std::vector<Case> cases = {
        {"one jump past the threshold", true, {25}, {C::Blue}, C::Blue, 35},
        {"short of it", true, {5, 4}, {}, C::Red, 10},
        {"exactly on it", true, {5, 5}, {C::Blue}, C::Blue, 20},
        {"the cycle wraps", true, {25, 5, 5}, {C::Blue, C::Red}, C::Red, 45},
        {"nobody listens", false, {25, 30}, {}, C::Red, 10},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("Play"); // a new run: the keeper puts the theme back to its start
        step();
        std::optional<ColourProbe> probe;
        if (c.listener) probe.emplace();
        for (std::int32_t points : c.moves)
            GameEvents::AddScores.raise(points);
        const SquareTextureData& theme = *scores().squareTextureData;
        if (probe) {
            EXPECT_EQ(probe->seen, c.raised);
        }
        EXPECT_EQ(theme.currentColor, c.colour);
        EXPECT_EQ(theme.tresholdVal, c.threshold);
    }
}

TEST_F(ScoreKeeper, TheLabelsShowTheScoreAndAThirdOfItInCoins) {
    start();
    EXPECT_EQ(text("Canvas/Score"), "0");
    EXPECT_EQ(text("Canvas/ScoreEnd"), "0");
    EXPECT_EQ(text("Canvas/Coins"), "0");
    const std::pair<std::int32_t, const char*> cases[] = {{2, "0"}, {18, "6"}, {1, "7"}};
    std::int32_t score = 0;
    for (const auto& [points, coins] : cases) {
        GameEvents::AddScores.raise(points);
        score += points;
        EXPECT_EQ(text("Canvas/Score"), std::to_string(score));
        EXPECT_EQ(text("Canvas/ScoreEnd"), std::to_string(score));
        EXPECT_EQ(text("Canvas/Coins"), coins) << "score " << score;
    }
}

TEST_F(ScoreKeeper, AMissingWalletIsCreatedWithZeroAndAStoredOneIsLeftAlone) {
    for (std::optional<std::int32_t> stored : {std::optional<std::int32_t>{}, {50}}) {
        engine().prefs().deleteAll();
        if (stored) engine().prefs().setInt("ScoreCa", *stored);
        start();
        EXPECT_TRUE(engine().prefs().hasKey("ScoreCa"));
        EXPECT_EQ(wallet(), stored.value_or(0));
    }
}

TEST_F(ScoreKeeper, ThePayingButtonsPayTheRunsCoinsOnce) {
    using Press = void (Scores::*)();
    const Press twice = &Scores::ButtonNhanDoiCoin, once = &Scores::ClickTryButtonAgain;
    struct Case {
        const char* name;
        std::optional<std::int32_t> balance; ///< none: the key goes missing after the start
        std::vector<Press> presses;
        std::int32_t expected;
        std::vector<std::string> balanceLines;
        bool coinDisplay;
    };
    // A score of 20 pays 6.
    const std::vector<Case> cases = {
        {"double coins", 100, {twice}, 112, {"ScoreCa112"}, true},
        {"collect", 100, {once}, 106, {}, false},
        {"double coins, key gone", std::nullopt, {twice}, 12, {"ScoreCa12"}, true},
        {"collect, key gone", std::nullopt, {once}, 6, {}, false},
        {"double, then both again", 100, {twice, once, twice}, 112, {"ScoreCa112"}, true},
        {"collect, then double", 100, {once, twice, twice}, 106, {}, false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("Play");
        step();
        if (c.balance)
            engine().prefs().setInt("ScoreCa", *c.balance);
        else
            engine().prefs().deleteKey("ScoreCa");
        GameEvents::AddScores.raise(20);
        engine().log().clearLines();
        const auto before = plays().size();
        for (Press press : c.presses)
            (scores().*press)();
        EXPECT_EQ(wallet(), c.expected);
        std::vector<std::string> balanceLines;
        for (const auto& line : debugLines())
            if (line.starts_with("ScoreCa")) balanceLines.push_back(line);
        EXPECT_EQ(balanceLines, c.balanceLines);
        EXPECT_EQ(object("Canvas/CoinDisplay").activeSelf(), c.coinDisplay);
        const auto clicks = playsSince(before);
        EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "Click"),
                  static_cast<std::ptrdiff_t>(c.presses.size()))
            << "every press clicks";
    }
}

TEST_F(ScoreKeeper, ThePayingButtonsStartANewRunOneSecondLater) {
    using Press = void (Scores::*)();
    start();
    for (Press press : {&Scores::ButtonNhanDoiCoin, &Scores::ClickTryButtonAgain}) {
        load("Play");
        step();
        GameEvents::AddScores.raise(20);
        const engine::Ref<Scores> run = &scores();
        (scores().*press)();
        const auto before = plays().size();
        step(54); // 0.9 s
        EXPECT_TRUE(run) << "still the same run";
        step(12); // 1.1 s
        EXPECT_FALSE(run) << "the scene was loaded again";
        EXPECT_EQ(text("Canvas/Score"), "0") << "a new run";
        EXPECT_EQ(playsSince(before), std::vector<std::string>{"Click"});
        EXPECT_EQ(storedBestScore(), 20) << "the best score stays";
    }
}

TEST_F(ScoreKeeper, DoubleCoinsShowsAnInterstitialWhenOneIsLoadedAndPaysEitherWay) {
    struct Case {
        const char* name;
        bool controller;
        double fillRate;
        std::size_t shows;
        bool notReady;
    };
    const std::vector<Case> cases = {
        {"loaded", true, 1, 1, false},
        {"nothing loaded", true, 0, 0, true},
        {"no ad controller", false, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner_.reset(); // a fresh engine, so that the fill rate holds from the first load
        engine_.reset();
        engine::simulatedNetwork(ads())->setFillRate(c.fillRate);
        start(c.controller);
        step(2); // the loads are answered
        engine().prefs().setInt("ScoreCa", 0);
        GameEvents::AddScores.raise(30);
        engine().log().clearLines();
        scores().ButtonNhanDoiCoin();
        EXPECT_EQ(ads().shows().size(), c.shows);
        if (c.shows > 0) {
            EXPECT_EQ(ads().shows()[0].kind, engine::AdKind::Interstitial);
        }
        EXPECT_EQ(logged("not ready ads"), c.notReady);
        EXPECT_EQ(wallet(), 20);
    }
}

TEST_F(ScoreKeeper, CollectShowsAnInterstitialOneTimeInThree) {
    start();
    bool seenWith = false, seenWithout = false;
    for (int run = 0; run < 40 && !(seenWith && seenWithout); ++run) {
        load("Play");
        step(2);
        ASSERT_TRUE(GoogleAdMobController::latestAds->interstitialAd()->isLoaded());
        engine::Random draw = engine().random(); // the draw the button is about to make
        const bool expected = draw.range(1, 4) == 1;
        const auto before = ads().shows().size();
        scores().ClickTryButtonAgain();
        EXPECT_EQ(ads().shows().size() - before, expected ? 1u : 0u) << "run " << run;
        (expected ? seenWith : seenWithout) = true;
    }
    EXPECT_TRUE(seenWith && seenWithout);
}

} // namespace
} // namespace quorbel
