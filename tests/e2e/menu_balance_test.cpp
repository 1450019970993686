// The main menu's balance as a player meets it: the coins of the wallet on opening, the
// coins a run paid once back from the puzzle, what a purchase in the shop left once back
// from the shop, and a change of the wallet while the menu is up.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_graphics.hpp"
#include "game/economy/Wallet.hpp"
#include "support/menu_fixture.hpp"
#include "support/puzzle_fixture.hpp"

namespace {

using testing_support::MenuFixture;
using testing_support::PuzzleFixture;

constexpr const char* kBalance = "Canvas/Balance/Amount";

class MenuBalance : public MenuFixture {
protected:
    void openMenuWith(int coins) {
        freshStart();
        if (coins >= 0) engine().prefs().setInt("ScoreCa", coins);
        open("MainMenu");
        step();
    }
    std::string balance() { return component<engine::TextLabel>(kBalance).text(); }
};

TEST_F(MenuBalance, ShowsTheWalletsCoinsOnOpening) {
    struct Case {
        int stored; ///< -1: nothing stored, as on a first launch
        const char* shown;
    };
    for (const Case c :
         {Case{-1, "0"}, Case{0, "0"}, Case{2468, "2468"}, Case{1000000, "1000000"},
          Case{9999999, "9999999"}, Case{12345678, "12.3M"}, Case{2147483647, "2.1B"}}) {
        SCOPED_TRACE(c.shown);
        openMenuWith(c.stored);
        EXPECT_EQ(balance(), c.shown);
        EXPECT_TRUE(object("Canvas/Balance").activeInHierarchy());
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(MenuBalance, APurchaseInTheShopShowsBackInTheMenu) {
    openMenuWith(1500);
    ASSERT_EQ(balance(), "1500");
    click("Canvas/Buttons/Shop");
    step(30);
    ASSERT_EQ(scene(), "ShopMenu");
    click("Canvas/Items/Item3/Button"); // 1000 coins
    step();
    ASSERT_EQ(engine().prefs().getInt("Buy_3"), 1);
    click("Canvas/Back");
    step();
    ASSERT_EQ(scene(), "MainMenu");
    EXPECT_EQ(balance(), "500");
    EXPECT_EQ(errors(), "");
}

TEST_F(MenuBalance, FollowsTheWalletWhileTheMenuIsUp) {
    openMenuWith(300);
    quorbel::Wallet(engine().prefs()).add(250); // what a reward pays, in the same scene
    step();
    EXPECT_EQ(balance(), "550");
    quorbel::Wallet(engine().prefs()).spend(550);
    step();
    EXPECT_EQ(balance(), "0");
}

class RunPaysIntoTheMenu : public PuzzleFixture {};

TEST_F(RunPaysIntoTheMenu, TheCoinsCollectedAtGameOverShowInTheMenu) {
    engine().prefs().setInt("ScoreCa", 100);
    playARunOfTen(); // 10 points: 3 coins
    waitForTheEnd();
    ASSERT_TRUE(object("Popup").activeSelf());
    testing_support::BasicPointer<PuzzleFixture> pointer(*this);
    pointer.click(pointer.over("Popup/Panel/CollectButton"));
    pointer.click(pointer.over("Popup/Panel/ExitButton"));
    step(2);
    ASSERT_EQ(engine().activeSceneName(), "MainMenu");
    EXPECT_EQ(object(kBalance).getComponent<engine::TextLabel>()->text(), "103");
    EXPECT_EQ(errors(), "");
}

} // namespace
