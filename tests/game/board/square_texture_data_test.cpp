// The colour theme cycle.
#include <memory>

#include <gtest/gtest.h>

#include "game/board/SquareTextureData.hpp"

namespace quorbel {
namespace {

using C = Config::SquareColor;

std::unique_ptr<SquareTextureData> themes(std::initializer_list<C> cycle) {
    auto data = std::make_unique<SquareTextureData>();
    for (C c : cycle)
        data->activeSquareTextures.push_back({"sprites/cell.svg", c});
    data->SetStartColor();
    return data;
}

TEST(ColourThemes, StartsAtTheFirstColourWithTheSecondNext) {
    const auto owned = themes({C::Red, C::Blue, C::Orange});
    const SquareTextureData& data = *owned;
    EXPECT_EQ(data.currentColor, C::Red);
    EXPECT_EQ(data.nextColor(), C::Blue);
    EXPECT_EQ(data.tresholdVal, 10);
}

TEST(ColourThemes, StepsWalkTheCycleAndWrap) {
    struct Case {
        std::initializer_list<C> cycle;
        std::vector<C> steps;
    };
    const Case cases[] = {
        {{C::Red, C::Blue, C::Orange}, {C::Blue, C::Orange, C::Red, C::Blue}},
        // the successor of a colour is the entry after its last occurrence
        {{C::Red, C::Blue, C::Red, C::Green}, {C::Blue, C::Red, C::Green, C::Red, C::Green}},
        {{C::Mint, C::Pink}, {C::Pink, C::Mint, C::Pink}},
    };
    for (const Case& c : cases) {
        auto owned = themes(c.cycle);
        SquareTextureData& data = *owned;
        std::vector<C> seen;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            data.UpdateColors(0);
            seen.push_back(data.currentColor);
        }
        EXPECT_EQ(seen, c.steps);
    }
}

TEST(ColourThemes, ThresholdMovesTenBeyondTheScoreOfTheStep) {
    auto owned = themes({C::Red, C::Blue});
    SquareTextureData& data = *owned;
    data.tresholdVal = 500;
    data.UpdateColors(37);
    EXPECT_EQ(data.tresholdVal, 47);
    data.SetStartColor();
    EXPECT_EQ(data.tresholdVal, 10);
    EXPECT_EQ(data.currentColor, C::Red);
}

TEST(ColourThemes, AColourOutsideTheCycleCountsAsTheFirstEntry) {
    auto owned = themes({C::Red, C::Blue, C::Orange});
    SquareTextureData& data = *owned;
    data.currentColor = C::Purple;
    EXPECT_EQ(data.GetCurrentColorIndex(), 0);
    data.UpdateColors(5); // current becomes Blue (the stored next), next is after Blue
    EXPECT_EQ(data.currentColor, C::Blue);
    EXPECT_EQ(data.nextColor(), C::Orange);
}

TEST(ColourThemes, ACycleNeedsTwoEntries) {
    SquareTextureData data;
    data.activeSquareTextures.push_back({"sprites/cell.svg", C::Red});
    ASSERT_TRUE(data.validate());
    EXPECT_NE(data.validate()->find("activeSquareTextures"), std::string::npos);
}

} // namespace
} // namespace quorbel
