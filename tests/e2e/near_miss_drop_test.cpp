// A piece let go a little off the squares, as a finger does, lands on the nearest place
// where it fits: between two squares, in the block gap, hanging a little over the edge,
// or beside a taken place with a free one next to it. A drop clearly off the board or
// right over taken squares is still refused. Before the release, the aiming preview
// shows exactly the squares the release then fills.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/aiming_fixture.hpp"

namespace {

using testing_support::AimingFixture;
using testing_support::EventProbe;

struct NearMiss {
    const char* name;
    const char* shape;
    std::vector<int> taken; ///< occupied before the drop
    float row, col;         ///< where the corner of the piece's cells is let go, in squares
    std::optional<std::pair<int, int>> lands; ///< the corner's place, or refused
    bool marked = false;                      ///< a cell shows its "taken" mark while held there
};
void PrintTo(const NearMiss& c, std::ostream* out) {
    *out << c.name;
}

using Place = std::pair<int, int>;
constexpr std::nullopt_t kRefused = std::nullopt;

class NearMissDrop : public AimingFixture, public ::testing::WithParamInterface<NearMiss> {};

TEST_P(NearMissDrop, LandsOnTheNearestFreePlaceThePreviewShowed) {
    const NearMiss& c = GetParam();
    for (int s : c.taken)
        occupy({s});
    deal(0, c.shape);
    deal(1, "single"); // so that placing piece 0 leaves the tray as it is
    deal(2, "single");
    const quorbel::board::BoardMask before = grid().occupiedMask();
    std::vector<int> expected;
    if (c.lands) expected = coveredBy(0, c.lands->first, c.lands->second);

    holdAt(0, releasePointAt(0, c.row, c.col));
    EXPECT_EQ(showing("Piece"), expected) << "the preview shows where it would land";
    int marked = 0; // cells showing that they lie over a taken square
    for (const auto& cell : piece(0).cells())
        if (cell->find("Occupied")->activeSelf()) ++marked;
    if (c.lands) {
        EXPECT_EQ(marked, 0) << "a piece that lands says nothing is taken";
    }
    if (c.marked) {
        EXPECT_GT(marked, 0) << "a refused piece over taken squares says so";
    }
    EventProbe probe;
    letGo();

    quorbel::board::BoardMask want = before;
    for (int s : expected)
        want.set(s);
    EXPECT_EQ(grid().occupiedMask(), want);
    ASSERT_FALSE(probe.seen.empty());
    if (c.lands) {
        EXPECT_EQ(probe.seen.front(), "SetShapeInactive");
        EXPECT_FALSE(piece(0).IsAnyOfShapeSquareActive()) << "the placed piece hides its cells";
    } else {
        EXPECT_EQ(probe.seen, std::vector<std::string>{"MoveShapeToStartPosition"});
        EXPECT_TRUE(piece(0).IsOnStartPosition());
    }
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    , NearMissDrop,
    ::testing::Values(
        NearMiss{"RightOnTheSquares", "bar-h3", {}, 2, 5, Place{2, 5}},
        // The reported fault: a piece two columns wide let go in the board's middle column
        // has each cell on the line between two squares; places equally near go left.
        NearMiss{"BetweenTwoColumns", "square-2", {}, 3, 3.5f, Place{3, 3}},
        NearMiss{"BetweenTwoRows", "bar-v3", {}, 2.5f, 6, Place{2, 6}},
        NearMiss{"OnTheCornerOfFourSquares", "single", {}, 3.5f, 3.5f, Place{3, 3}},
        NearMiss{"InTheBlockGap", "single", {}, 4, 2.5f, Place{4, 2}},
        NearMiss{"NearerOneSquareThanTheOther", "single", {}, 4, 4.4f, Place{4, 4}},
        NearMiss{"TheLeftOfTwoTakenTheRightFree", "square-2", {30}, 3, 3.5f, Place{3, 4}},
        NearMiss{"TheNearestTakenTheNextFree", "single", {40}, 4, 4.45f, Place{4, 5}},
        NearMiss{"RightOnATakenSquare", "single", {40}, 4, 4, kRefused, true},
        NearMiss{"NearlyRightOnATakenSquare", "single", {40}, 4, 4.3f, kRefused, true},
        NearMiss{"ALittleOverTheLeftEdge", "bar-v2", {}, 4, -0.55f, Place{4, 0}},
        NearMiss{"ALittleOverTheRightEdge", "bar-h3", {}, 1, 6.55f, Place{1, 6}},
        NearMiss{"ALittleBelowTheBottom", "bar-h2", {}, 8.55f, 3, Place{8, 3}},
        NearMiss{"HalfOffTheTopLeftCorner", "single", {}, -0.5f, -0.5f, Place{0, 0}},
        NearMiss{"ALittleOverTheEdgeWhereItIsTaken", "bar-v2", {36}, 4, -0.55f, kRefused},
        NearMiss{"ASquareBesideTheBoard", "single", {}, 4, -1, kRefused},
        NearMiss{"ASquareOverTheRightEdge", "bar-h3", {}, 4, 7, kRefused},
        NearMiss{"FarBelowTheBoard", "single", {}, 12, 4, kRefused}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
