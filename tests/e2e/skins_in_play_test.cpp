// A skin bought in the shop and put in use is what the player then sees in play: the
// tray's pieces, the piece held and the board's placed cells take its look, while the
// board keeps its theme's colours and marks. The shop shows each skin as it will look.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/assets.hpp"
#include "game/board/Grid.hpp"
#include "game/board/Shape.hpp"
#include "game/economy/SkinSet.hpp"
#include "support/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;

class SkinsInPlay : public MenuFixture {
public:
    const quorbel::SkinSet& skins() {
        const auto* type = engine().registry().find<quorbel::SkinSet>();
        return dynamic_cast<const quorbel::SkinSet&>(
            engine().assets().asset("data/skins.asset.json", *type));
    }
    /// Buys shop item n with enough coins and puts it in use, as a player would.
    void buyAndUse(int n) {
        engine().prefs().setInt("ScoreCa", 5000);
        open("ShopMenu");
        const std::string button = "Canvas/Items/Item" + std::to_string(n) + "/Button";
        click(button); // bought
        step();
        click(button); // in use
        step();
        ASSERT_EQ(engine().prefs().getInt("UseCoin"), n);
    }
    quorbel::Grid& grid() { return component<quorbel::Grid>("Canvas/Board"); }
    engine::Image& cellImage(int piece) {
        auto& shape = component<quorbel::Shape>("Canvas/Shape" + std::to_string(piece + 1));
        return *shape.cells().front()->getComponent<engine::Image>();
    }
};

struct Case {
    const char* name;
    int item;
};
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class EachKindOfSkin : public SkinsInPlay, public ::testing::WithParamInterface<Case> {};

TEST_P(EachKindOfSkin, IsSeenOnThePiecesAndTheBoard) {
    freshStart();
    const int n = GetParam().item;
    buyAndUse(n);
    const quorbel::SkinSet::Skin& skin = skins().skin(n);

    // The shop's picture of the item is the skin's look.
    const auto& shopPicture =
        component<engine::Image>("Canvas/Items/Item" + std::to_string(n) + "/Skin");
    EXPECT_EQ(shopPicture.sprite(), skin.piece);
    EXPECT_EQ(shopPicture.tint(), skin.tint);

    open("Game");
    step();
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(cellImage(p).sprite(), skin.piece) << "piece " << p;
        EXPECT_EQ(cellImage(p).tint(), skin.tint) << "piece " << p;
    }
    // A placed cell keeps its theme picture (its colour and mark) under the skin's tint.
    quorbel::GridSquare& square = grid().square(40);
    square.PlaceShapeOnBoard(quorbel::Config::SquareColor::Red);
    step();
    const engine::Image& placed = *square.activeImage;
    EXPECT_EQ(placed.sprite().rfind("cells/cell-", 0), 0u) << placed.sprite();
    EXPECT_EQ(placed.tint(), skin.tint);
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, EachKindOfSkin,
                         ::testing::Values(Case{"AColouredPiece", 3}, Case{"Frost", 12},
                                           Case{"Amber", 21}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SkinsInPlay, WithoutASkinInUseTheGameLooksAsBefore) {
    freshStart();
    open("Game");
    step();
    EXPECT_EQ(cellImage(0).sprite(), "cells/piece-cell.svg");
    EXPECT_EQ(cellImage(0).tint(), (engine::Color{1, 1, 1, 1}));
}

} // namespace
