// The six level scenes: each is a puzzle of its own (its own shapes, colour cycle and
// backdrop) that plays like the game scene, reached by build index 2 to 7.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/assets.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/scoring/ActiveSquareImageSelector.hpp"
#include "support/puzzle_fixture.hpp"

namespace {

using testing_support::PuzzleFixture;

// The parameter is the level's build index, and every test of the suite runs once for each of the
// six. Scenes are looked up by that index and not by name, so the order of the build list is part
// of what is tested.
class LevelScene : public PuzzleFixture, public ::testing::WithParamInterface<int> {
public:
    // Replaces the puzzle fixture's own set-up: the splash is loaded first, as in a real run, and
    // the level is then entered from it. The step after each load lets the objects of the new
    // scene start before a test looks at them.
    void SetUp() override {
        ASSERT_TRUE(load("Splash")) << errors();
        step();
        const auto& scenes = engine().assets().buildList();
        ASSERT_TRUE(load(scenes.at(static_cast<std::size_t>(GetParam())))) << errors();
        step();
    }
    quorbel::ShapeStorage& tray() { return *object("Tray").getComponent<quorbel::ShapeStorage>(); }
    quorbel::SquareTextureData& theme() { return *grid().squareTextureData; }
};

TEST_P(LevelScene, DealsItsOwnShapesAndPlacesCellsInItsOwnFirstColour) {
    EXPECT_EQ(engine().activeSceneBuildIndex(), GetParam());
    EXPECT_EQ(grid().squares().size(), 81u);
    std::set<const quorbel::ShapeData*> own;
    for (const auto& s : tray().shapeData)
        own.insert(s.get());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(own.contains(piece(i).CurrentShapeData.get())) << "piece " << i;

    // Every board square shows the level's colours, not the game scene's.
    auto& selector = *grid()
                          .square(40)
                          .activeImage->gameObject()
                          .getComponent<quorbel::ActiveSquareImageSelector>();
    EXPECT_EQ(selector.squareTextureData.get(), &theme());

    piece(0).RequestNewShape(tray().shapeData.front());
    const auto covered = coveredBy(0, 1, 1); // across blocks, so nothing completes
    drop(0, 1, 1);
    const std::string firstColour = theme().activeSquareTextures.front().texture;
    for (int s : covered) {
        const auto& square = grid().square(static_cast<std::size_t>(s));
        EXPECT_TRUE(square.SquareOccupied) << s;
        EXPECT_EQ(square.activeImage->sprite(), firstColour) << s;
    }
    EXPECT_EQ(errors(), "");
}

// Build indexes 2 to 7 hold Level1 to Level6.
INSTANTIATE_TEST_SUITE_P(BuildIndexes, LevelScene, ::testing::Range(2, 8),
                         [](const ::testing::TestParamInfo<int>& index) {
                             return "Level" + std::to_string(index.param - 1);
                         });

TEST(LevelScenes, EachHasACharacterOfItsOwn) {
    testing_support::GameHarness game;
    const auto* themeType = game.engine().registry().find<quorbel::SquareTextureData>();
    const auto& gameTheme = game.engine().assets().asset("data/themes.asset.json", *themeType);
    std::set<std::vector<std::string>> shapeSets, colourCycles, tints;
    for (int index = 2; index <= 7; ++index) {
        const std::string& name =
            game.engine().assets().buildList().at(static_cast<std::size_t>(index));
        ASSERT_TRUE(game.load(name)) << game.errors();
        auto& grid = *game.object("Canvas/Board").getComponent<quorbel::Grid>();
        EXPECT_NE(grid.squareTextureData.get(), &gameTheme) << name;
        std::vector<std::string> shapes, colours;
        for (const auto& s : game.object("Tray").getComponent<quorbel::ShapeStorage>()->shapeData)
            shapes.push_back(s->assetPath());
        for (const auto& c : grid.squareTextureData->activeSquareTextures)
            colours.push_back(c.texture);
        const auto tint = game.object("Backdrop/Picture").getComponent<engine::Image>()->tint();
        shapeSets.insert(shapes);
        colourCycles.insert(colours);
        tints.insert({std::to_string(tint.r), std::to_string(tint.g), std::to_string(tint.b)});
    }
    EXPECT_EQ(shapeSets.size(), 6u);
    EXPECT_EQ(colourCycles.size(), 6u);
    EXPECT_EQ(tints.size(), 6u);
}

} // namespace
