// The game-over popup as a player meets it: the balance shows, each
// paying button says what it pays and then that it has paid, and a new best score is
// celebrated while a run below the best is not.
#include <string>

#include <gtest/gtest.h>

#include "game/economy/Wallet.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "game/scoring/NewBestBanner.hpp"
#include "support/puzzle_fixture.hpp"

namespace {

using testing_support::BasicPointer;
using testing_support::PuzzleFixture;

class GameOverPopup : public PuzzleFixture {
public:
    std::string text(const std::string& path) {
        return object(path).getComponent<engine::TextLabel>()->text();
    }
    void click(const std::string& path) {
        BasicPointer<PuzzleFixture> pointer(*this);
        pointer.click(pointer.over(path));
    }
    void setCoins(int coins) {
        quorbel::Wallet wallet(engine().prefs());
        wallet.raiseTo(coins);
    }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
};

TEST_F(GameOverPopup, ShowsTheBalanceAndWhatEachButtonPays) {
    setCoins(100);
    playARunOfTen(); // 10 points: a payout of 3
    waitForTheEnd();
    ASSERT_TRUE(shown("Popup"));
    EXPECT_EQ(text("Popup/Panel/Balance/Label"), "100");
    EXPECT_EQ(text("Popup/Panel/DoubleCoinButton/Label"), "x2 +6");
    EXPECT_EQ(text("Popup/Panel/CollectButton/Label"), "COLLECT +3");

    click("Popup/Panel/CollectButton");
    step();
    EXPECT_EQ(text("Popup/Panel/Balance/Label"), "103") << "the balance follows the wallet";
    EXPECT_EQ(text("Popup/Panel/CollectButton/Label"), "PAID");
    EXPECT_EQ(text("Popup/Panel/DoubleCoinButton/Label"), "PAID") << "a run pays once";
}

struct Best {
    const char* name;
    int bestBefore; ///< on disk before the run of 10
    bool celebrated;
};
void PrintTo(const Best& c, std::ostream* out) {
    *out << c.name;
}

class NewBest : public GameOverPopup, public ::testing::WithParamInterface<Best> {};

TEST_P(NewBest, IsCelebratedOnlyWhenTheRunBeatsTheBest) {
    if (GetParam().bestBefore > 0) {
        quorbel::BinaryDataStream::Save(engine(), {GetParam().bestBefore}, "bsdat");
        ASSERT_TRUE(load("Game")) << errors();
        step(2);
    }
    playARunOfTen();
    for (int frame = 0; frame < 60 && !shown("Popup"); ++frame)
        step(); // the beat after the last move
    ASSERT_TRUE(shown("Popup"));
    EXPECT_EQ(shown("Popup/Panel/NewBestPanel/NewBest"), GetParam().celebrated);
    EXPECT_EQ(shown("Popup/Panel/NewBestPanel/Caption"), !GetParam().celebrated);
    if (!GetParam().celebrated) return;
    engine::SceneObject& banner = object("Popup/Panel/NewBestPanel/NewBest");
    EXPECT_LT(banner.localScale().x, 0.5f) << "it springs in";
    step(30);
    EXPECT_GT(banner.localScale().x, 0.95f);
    EXPECT_EQ(text("Popup/Panel/NewBestPanel/NewBest/Label"), "NEW BEST!");
}

INSTANTIATE_TEST_SUITE_P(, NewBest,
                         ::testing::Values(Best{"FirstRun", 0, true},
                                           Best{"BelowTheBest", 500, false},
                                           Best{"AboveTheBest", 5, true}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
