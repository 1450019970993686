// Where a drop lands, on a board whose squares stand one unit apart (y up, as on
// screen): the place the cells round to, the nearest free place within reach when that
// one does not fit, places equally near taken top row first and then left column
// first, and nothing for a drop out of reach or for cells that are not the shape's.
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/DropSnap.hpp"
#include "support/board_masks.hpp"

namespace quorbel::board {
namespace {

using testing_support::shape;
using testing_support::squares;

BoardAxes unitAxes() {
    BoardAxes axes;
    for (int k = 0; k < 9; ++k) {
        axes.columnX[static_cast<std::size_t>(k)] = static_cast<float>(k);
        axes.rowY[static_cast<std::size_t>(k)] = -static_cast<float>(k);
    }
    return axes;
}

/// The centres of the shape's cells with its corner at (row, col), in squares.
std::vector<engine::Vec2> cellsAt(const ShapeMask& s, float row, float col) {
    std::vector<engine::Vec2> out;
    for (int i = 0; i < BoardMask::kSquares; ++i)
        if (s.cells.test(i))
            out.push_back({col + static_cast<float>(i % 9), -(row + static_cast<float>(i / 9))});
    return out;
}

struct Along {
    const char* name;
    std::array<float, 9> centres;
    float at;
    std::optional<float> expected;
};
void PrintTo(const Along& c, std::ostream* out) {
    *out << c.name;
}

class PositionAlong : public ::testing::TestWithParam<Along> {};

TEST_P(PositionAlong, CountsSquaresFromTheFirstCentre) {
    const Along& c = GetParam();
    const std::optional<float> got = positionAlong(c.centres, c.at);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
        EXPECT_NEAR(*got, *c.expected, 1e-5f);
    }
}

// The board's columns: 104 apart, 112 across the block gaps.
constexpr std::array<float, 9> kColumns{0, 104, 208, 320, 424, 528, 640, 744, 848};
// Its rows, top to bottom, y going down.
constexpr std::array<float, 9> kRows{716, 612, 508, 404, 300, 196, 92, -12, -116};

INSTANTIATE_TEST_SUITE_P(
    , PositionAlong,
    ::testing::Values(Along{"OnACentre", kColumns, 424, 4.0f},
                      Along{"BetweenTwoCentres", kColumns, 52, 0.5f},
                      Along{"HalfwayAcrossABlockGap", kColumns, 264, 2.5f},
                      Along{"BeforeTheFirstByTheFirstStep", kColumns, -52, -0.5f},
                      Along{"BeyondTheLastByTheLastStep", kColumns, 900, 8.5f},
                      Along{"DownwardsAlongTheRows", kRows, 560, 1.5f},
                      Along{"CentresOutOfOrder", {0, 1, 2, 3, 5, 4, 6, 7, 8}, 2, std::nullopt},
                      Along{"TwoCentresAtOnePlace", {0, 1, 2, 2, 4, 5, 6, 7, 8}, 2, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

struct Drop {
    const char* name;
    ShapeMask shape;
    BoardMask taken;
    float row, col; ///< the corner of the cells, in squares
    std::optional<std::pair<int, int>> lands;
};
void PrintTo(const Drop& c, std::ostream* out) {
    *out << c.name;
}

class DropPlaceOf : public ::testing::TestWithParam<Drop> {};

TEST_P(DropPlaceOf, IsTheNearestFreePlaceWithinReach) {
    const Drop& c = GetParam();
    const std::vector<engine::Vec2> cells = cellsAt(c.shape, c.row, c.col);
    const std::optional<DropPlace> got = dropPlace(unitAxes(), cells, c.shape, c.taken);
    ASSERT_EQ(got.has_value(), c.lands.has_value());
    if (!got) return;
    EXPECT_EQ(got->row, c.lands->first);
    EXPECT_EQ(got->column, c.lands->second);
    EXPECT_EQ(got->squares,
              BoardMask(c.shape.cells.bits() << (9 * c.lands->first + c.lands->second)));
}

const ShapeMask kSingle = shape({"#"});
const ShapeMask kBar3 = shape({"###"});
const ShapeMask kEll = shape({"#..", "###"});
using Place = std::pair<int, int>;

INSTANTIATE_TEST_SUITE_P(
    , DropPlaceOf,
    ::testing::Values(
        Drop{"RightOnASquare", kSingle, {}, 4, 4, Place{4, 4}},
        Drop{"RoundedNotCutOff", kSingle, {}, 4.4f, 3.6f, Place{4, 4}},
        Drop{"OnTheLineTheLeftOne", kBar3, {}, 2, 3.5f, Place{2, 3}},
        Drop{"OnTheLineTheUpperOne", kBar3, {}, 2.5f, 3, Place{2, 3}},
        Drop{"OnACornerTheTopLeftOne", kSingle, {}, 6.5f, 6.5f, Place{6, 6}},
        Drop{"OnTheLineTheLeftTakenTheRightFree", kBar3, squares({21}), 2, 3.5f, Place{2, 4}},
        Drop{"NearestTakenNextFreeWithinReach", kSingle, squares({40}), 4, 4.45f, Place{4, 5}},
        Drop{"NearestTakenNextFreeOutOfReach", kSingle, squares({40}), 4, 4.35f, std::nullopt},
        Drop{"OnATakenPlaceTheFreeOnesASquareAway", kSingle, squares({40}), 4, 4, std::nullopt},
        Drop{"TheShapesOwnGapsMayBeTaken", kEll, squares({1, 2}), 0, 0, Place{0, 0}},
        Drop{"NearestOfTwoFreeNeighbours", kSingle, squares({40, 41}), 4.45f, 4.55f, Place{5, 5}},
        Drop{"OverTheLeftEdgeWithinReach", kBar3, {}, 5, -0.58f, Place{5, 0}},
        Drop{"OverTheLeftEdgeOutOfReach", kBar3, {}, 5, -0.65f, std::nullopt},
        Drop{"OverTheBottomWithinReach", kEll, {}, 7.55f, 6, Place{7, 6}},
        Drop{"OverTheRightEdgeByASquare", kBar3, {}, 5, 7, std::nullopt},
        Drop{"FarOffTheBoard", kSingle, {}, 40, -200, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DropPlace, NeedsTheShapesCellsAndNoOther) {
    const BoardAxes axes = unitAxes();
    std::vector<engine::Vec2> cells = cellsAt(kBar3, 2, 2);
    cells.pop_back();
    EXPECT_EQ(dropPlace(axes, cells, kBar3, {}), std::nullopt) << "a cell missing";
    cells = cellsAt(kBar3, 2, 2);
    cells.push_back({5, -2});
    EXPECT_EQ(dropPlace(axes, cells, kBar3, {}), std::nullopt) << "a cell too many";
    EXPECT_EQ(dropPlace(axes, {}, ShapeMask{}, {}), std::nullopt) << "no shape at all";
}

TEST(DropPlace, LandsNowhereOnBrokenAxesOrCellsThatAreNotNumbers) {
    BoardAxes flat = unitAxes();
    flat.columnX.fill(0);
    EXPECT_EQ(dropPlace(flat, cellsAt(kSingle, 4, 0), kSingle, {}), std::nullopt);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<engine::Vec2> lost{{nan, -4}};
    EXPECT_EQ(dropPlace(unitAxes(), lost, kSingle, {}), std::nullopt);
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<engine::Vec2> away{{inf, -4}};
    EXPECT_EQ(dropPlace(unitAxes(), away, kSingle, {}), std::nullopt);
}

TEST(DropPlace, AWiderReachFindsAFreePlaceFurtherOff) {
    const std::vector<engine::Vec2> cells = cellsAt(kSingle, 4, 4);
    EXPECT_EQ(dropPlace(unitAxes(), cells, kSingle, squares({40})), std::nullopt);
    const std::optional<DropPlace> got = dropPlace(unitAxes(), cells, kSingle, squares({40}), 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(std::pair(got->row, got->column), std::pair(3, 4)) << "the upper of four at 1";
}

} // namespace
} // namespace quorbel::board
