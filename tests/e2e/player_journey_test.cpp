// A player's way through the game: a puzzle run to its end, its coins collected, a skin
// bought in the shop and put in use, and that skin in the main menu after the game is
// closed and opened again.
#include <gtest/gtest.h>

#include "support/puzzle_fixture.hpp"

namespace {

using testing_support::PuzzleFixture;

class PlayerJourney : public PuzzleFixture {
public:
    void click(const std::string& path) {
        testing_support::BasicPointer<PuzzleFixture> pointer(*this);
        pointer.click(pointer.over(path));
    }
};

TEST_F(PlayerJourney, PlayCollectBuyUseAndSeeTheSkinAfterARestart) {
    engine().prefs().setInt("ScoreCa", 999);
    // The run: one placement worth 5 points, then nothing fits any more.
    occupyAllButTwoPerLine();
    deal(0, "single");
    deal(1, "square-3");
    deal(2, "square-3");
    drop(0, 0, 0);
    waitForTheEnd();
    ASSERT_TRUE(object("Popup").activeSelf()) << "the game is over";
    click("Popup/Panel/CollectButton");
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 1000) << "5 points pay 1 coin";
    step(70); // the new run starts a second later

    ASSERT_TRUE(load("ShopMenu")) << errors();
    step(30);
    click("Canvas/Items/Item7/Button"); // buys it: exactly the price
    step();
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 0);
    EXPECT_EQ(engine().prefs().getInt("Buy_7"), 1);
    click("Canvas/Items/Item7/Button"); // puts it in use
    step();
    EXPECT_EQ(engine().prefs().getInt("UseCoin"), 7);

    restart();
    ASSERT_TRUE(load("MainMenu")) << errors();
    step(30);
    for (int n = 0; n <= 23; ++n)
        EXPECT_EQ(object("SkinInUse/Skin" + std::to_string(n)).activeSelf(), n == 7) << n;
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 0) << "the coins spent stay spent";
    EXPECT_EQ(errors(), "");
}

} // namespace
