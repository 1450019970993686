// The shop scene as a player uses it: buying skins with the wallet's coins, choosing the
// skin in use, the not-enough-coins panel and the advert top-up next to the shop.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/draw_list.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/economy/StartScore.hpp"
#include "support/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;

class Shop : public MenuFixture {
protected:
    void openShop(int coins, int useCoin = -1) {
        freshStart();
        engine().prefs().setInt("ScoreCa", coins);
        if (useCoin >= 0) engine().prefs().setInt("UseCoin", useCoin);
        open("ShopMenu");
    }
    std::string item(int n) { return "Canvas/Items/Item" + std::to_string(n); }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    int coins() { return engine().prefs().getInt("ScoreCa", -1); }
    std::string balanceText() {
        return component<engine::TextLabel>("Canvas/Balance/Amount").text();
    }
    quorbel::ShopManager& shop() { return component<quorbel::ShopManager>("Shop"); }
};

TEST_F(Shop, PurchasesAtAboveAndBelowThePrice) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case c : {Case{1000, true}, Case{1500, true}, Case{999, false}, Case{0, false}}) {
        for (int n : {1, 12, 23}) {
            openShop(c.coins);
            const int clicks = played("Click");
            click(item(n) + "/Button");
            step();
            const std::string at = std::to_string(c.coins) + " item " + std::to_string(n);
            EXPECT_EQ(played("Click"), clicks + 1) << at;
            EXPECT_EQ(coins(), c.bought ? c.coins - 1000 : c.coins) << at;
            EXPECT_EQ(balanceText(), std::to_string(coins())) << at;
            EXPECT_EQ(engine().prefs().getInt("Buy_" + std::to_string(n)), c.bought ? 1 : 0) << at;
            EXPECT_EQ(shown("Canvas/PanelAddCoin"), !c.bought) << at;
            EXPECT_EQ(component<engine::Image>(item(n) + "/Button").sprite(),
                      c.bought ? "ui/button-green.svg" : "ui/button-gold.svg")
                << at;
            EXPECT_EQ(engine().prefs().getInt("UseCoin", -1), 0) << "a purchase is not a choice";
        }
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(Shop, EachItemSaysItsStateInWordsAndPicture) {
    struct Case {
        const char* name;
        int owned;   // "Buy_7"
        int useCoin; // "UseCoin"
        bool button; // the button is shown, else the in-use marker
        const char* words;
        const char* price;
        const char* picture;
    };
    const Case cases[] = {
        {"not owned", 0, 0, true, "GET", "1000", "ui/button-gold.svg"},
        {"owned", 1, 0, true, "USE", "OWNED", "ui/button-green.svg"},
        {"in use", 1, 7, false, "USE", "OWNED", "ui/button-green.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshStart();
        engine().prefs().setInt("Buy_7", c.owned);
        engine().prefs().setInt("UseCoin", c.useCoin);
        open("ShopMenu");
        step();
        EXPECT_EQ(shown(item(7) + "/Button"), c.button);
        EXPECT_EQ(shown(item(7) + "/InUse"), !c.button);
        EXPECT_EQ(component<engine::TextLabel>(item(7) + "/InUse/Label").text(), "IN USE");
        EXPECT_EQ(component<engine::TextLabel>(item(7) + "/Button/Label").text(), c.words);
        EXPECT_EQ(component<engine::TextLabel>(item(7) + "/Price").text(), c.price);
        EXPECT_EQ(component<engine::Image>(item(7) + "/Button").sprite(), c.picture);
    }
    // A purchase changes the words at once; the price shown is the item's own.
    openShop(3000);
    shop().Buy_3 = 1500;
    step();
    EXPECT_EQ(component<engine::TextLabel>(item(3) + "/Price").text(), "1500");
    click(item(3) + "/Button");
    step();
    EXPECT_EQ(component<engine::TextLabel>(item(3) + "/Button/Label").text(), "USE");
    EXPECT_EQ(component<engine::TextLabel>(item(3) + "/Price").text(), "OWNED");
}

TEST_F(Shop, OwnedItemsAreChosenWithoutChargeAndTheSecondUnpaidPurchaseOpensThePanel) {
    openShop(1200);
    click(item(5) + "/Button"); // bought, 200 left
    step();
    // The same button now selects: the item is owned, so the balance stays at 200 although the
    // price is 1000.
    click(item(5) + "/Button"); // chosen
    step();
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(engine().prefs().getInt("UseCoin"), 5);
    EXPECT_TRUE(shown(item(5) + "/InUse"));
    EXPECT_FALSE(shown(item(5) + "/Button"));
    EXPECT_FALSE(shown("Canvas/PanelAddCoin"));

    click(item(6) + "/Button");
    step();
    EXPECT_TRUE(shown("Canvas/PanelAddCoin"));
    EXPECT_EQ(coins(), 200);
    click("Canvas/PanelAddCoin/Panel/Close");
    step();
    EXPECT_FALSE(shown("Canvas/PanelAddCoin"));

    // Item 0 can be chosen without being bought first.
    click(item(0) + "/Button");
    step();
    EXPECT_EQ(engine().prefs().getInt("UseCoin", -1), 0);
    EXPECT_TRUE(shown(item(5) + "/Button")) << "the item goes back to owned";

    // After a restart the shop still knows what was bought.
    open("ShopMenu");
    // With 200 coins a new purchase would be refused, so the choice succeeds only if the ownership
    // was kept.
    click(item(5) + "/Button");
    step();
    EXPECT_EQ(engine().prefs().getInt("UseCoin"), 5);
    EXPECT_EQ(coins(), 200);
}

TEST_F(Shop, ExactlyTheItemInUseShowsItsMarker) {
    // The range runs one past the last item, 23. With 24 in use no item shows a marker and all of
    // them keep their button.
    for (int use = 0; use <= 24; ++use) {
        openShop(0, use);
        for (int n = 0; n <= 23; ++n) {
            EXPECT_EQ(shown(item(n) + "/InUse"), n == use) << use << " " << n;
            EXPECT_EQ(shown(item(n) + "/Button"), n != use) << use << " " << n;
        }
    }
}

TEST_F(Shop, AStateOtherThanOwnedOrNotOwnedOnlyClicks) {
    openShop(5000);
    // Written between two openings, so that the second one finds the odd state already there. The
    // 5000 coins rule out a refusal for lack of money.
    engine().prefs().setInt("Buy_3", 2);
    open("ShopMenu");
    click(item(3) + "/Button");
    step();
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(engine().prefs().getInt("UseCoin"), 0);
    EXPECT_FALSE(shown("Canvas/PanelAddCoin"));
}

// The shop and the advert top-up share the scene: coins earned beside the shop stay, and a
// purchase after them spends from the new balance.
TEST_F(Shop, CoinsEarnedBesideTheShopAreKeptAndSpendable) {
    openShop(900);
    click(item(2) + "/Button");
    step();
    ASSERT_TRUE(shown("Canvas/PanelAddCoin"));
    click("Canvas/PanelAddCoin/Panel/WatchAd");
    step(3);
    EXPECT_EQ(coins(), 1150);
    EXPECT_EQ(balanceText(), "1150");
    EXPECT_TRUE(shown("Canvas/CoinEffect"));
    EXPECT_FALSE(shown("Canvas/PanelAddCoin")) << "the coins are there now";
    seconds(2.1);
    EXPECT_FALSE(shown("Canvas/CoinEffect"));
    click(item(2) + "/Button");
    step();
    EXPECT_EQ(coins(), 150);
    EXPECT_EQ(engine().prefs().getInt("Buy_2"), 1);
}

// The not-enough-coins panel stays while its reason does: it goes in the frame the
// balance reaches the price it was opened for, whoever raised it.
TEST_F(Shop, TheNotEnoughCoinsPanelGoesOnceTheBalanceCoversThePrice) {
    openShop(500);
    click(item(5) + "/Button");
    step();
    ASSERT_TRUE(shown("Canvas/PanelAddCoin"));
    click("Canvas/PanelAddCoin/Panel/WatchAd"); // 750: still short
    step(2);
    EXPECT_TRUE(shown("Canvas/PanelAddCoin"));
    click("Canvas/PanelAddCoin/Panel/WatchAd"); // 1000: the price
    step();
    EXPECT_FALSE(shown("Canvas/PanelAddCoin"));
    EXPECT_EQ(engine().prefs().getInt("Buy_5"), 0) << "going is not buying";
    EXPECT_EQ(coins(), 1000);

    click(item(5) + "/Button"); // bought now
    step();
    click(item(6) + "/Button"); // 0 left
    step();
    ASSERT_TRUE(shown("Canvas/PanelAddCoin"));
    engine().prefs().setInt("ScoreCa", 999); // earned elsewhere, one short
    step(2);
    EXPECT_TRUE(shown("Canvas/PanelAddCoin"));
    engine().prefs().setInt("ScoreCa", 4000);
    step();
    EXPECT_FALSE(shown("Canvas/PanelAddCoin"));

    // Closed by hand, the panel does not come back by itself.
    engine().prefs().setInt("ScoreCa", 10);
    click(item(7) + "/Button");
    step();
    click("Canvas/PanelAddCoin/Panel/Close");
    step();
    engine().prefs().setInt("ScoreCa", 5);
    step(2);
    EXPECT_FALSE(shown("Canvas/PanelAddCoin"));
    EXPECT_EQ(errors(), "");
}

TEST_F(Shop, TheMainMenuShowsTheSkinChosenInTheShop) {
    openShop(1000);
    // The first click on item 13 buys it and empties the wallet; the second selects it.
    click(item(13) + "/Button");
    step();
    click(item(13) + "/Button");
    step();
    open("MainMenu");
    for (int n = 0; n <= 23; ++n)
        EXPECT_EQ(shown("SkinInUse/Skin" + std::to_string(n)), n == 13) << n;
    EXPECT_EQ(errors(), "");
}

TEST_F(Shop, TheSkinPreviewSitsBelowTheSettingsPanel) {
    freshStart();
    engine::DrawList& drawn = engine().system<engine::DrawList>(); // built from now on
    open("MainMenu");
    seconds(3.5);
    click("Canvas/Settings");
    seconds(1);
    const auto items = drawn.items();
    auto indexOf = [&](engine::DrawKind kind, std::string_view source) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].kind == kind && items[i].source == source) return static_cast<int>(i);
        return -1;
    };
    const int preview = indexOf(engine::DrawKind::Sprite, "cells/piece-cell.svg");
    ASSERT_GE(preview, 0);
    EXPECT_GT(indexOf(engine::DrawKind::Image, "ui/panel.svg"), preview);
    EXPECT_GT(indexOf(engine::DrawKind::Text, "MORE GAMES"), preview);
}

TEST_F(Shop, TheCounterButtonBesideTheItemsRaisesTheBalanceToItsCount) {
    openShop(2);
    EXPECT_NE(component<engine::TextLabel>("Canvas/CounterLine").text().find("count"),
              std::string::npos)
        << "what it pays is stated";
    for (int taps = 1; taps <= 4; ++taps) {
        click("Canvas/Counter");
        step();
        EXPECT_EQ(component<engine::TextLabel>("Canvas/Counter/Label").text(),
                  "COUNT " + std::to_string(taps));
        EXPECT_EQ(coins(), std::max(2, taps)) << taps;
        EXPECT_EQ(balanceText(), std::to_string(coins()));
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(Shop, TwoTopUpsAddFiveHundredAndTheEffectEndsTwoSecondsAfterTheFirst) {
    openShop(10);
    click("Canvas/AddCoin");
    seconds(1.0);
    click("Canvas/AddCoin");
    step();
    EXPECT_EQ(coins(), 510);
    EXPECT_TRUE(shown("Canvas/CoinEffect"));
    // Now 2.1 seconds have passed since the first top-up and 1.1 since the second. The effect is
    // gone, so the second one did not extend it, though it paid and played its sound as well.
    seconds(1.1);
    EXPECT_FALSE(shown("Canvas/CoinEffect"));
    EXPECT_EQ(played("CongratulationWrittingSfx"), 2);
}

} // namespace
