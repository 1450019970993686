// A piece is picked up by a press anywhere on its place in the tray, as in the genre's
// leaders: on a cell, in the empty corner of an L, beside the piece, at the edge of its
// third. A press on a used place, or outside the tray, picks up nothing.
#include <string>

#include <gtest/gtest.h>

#include "support/puzzle_fixture.hpp"

namespace {

using testing_support::BasicPointer;
using testing_support::PuzzleFixture;

class TrayPickup : public PuzzleFixture {
public:
    /// Presses at a canvas point and lets go where piece i's corner lies over (row, col).
    void dragFrom(engine::Vec2 press, int i, int row, int col) {
        BasicPointer<PuzzleFixture> pointer(*this);
        pointer.drag(pointer.canvasPoint(press), pointer.canvasPoint(releasePointFor(i, row, col)),
                     6);
    }
    std::vector<int> occupied() {
        std::vector<int> out;
        for (int s = 0; s < 81; ++s)
            if (grid().square(static_cast<std::size_t>(s)).SquareOccupied) out.push_back(s);
        return out;
    }
    /// A canvas point given in the local units of piece i (the tray shows it at half size).
    engine::Vec2 onPiece(int i, engine::Vec2 local) {
        const engine::Vec3 w = piece(i).gameObject().transformPoint({local.x, local.y, 0});
        return {w.x / engine::Canvas::kWorldScale, w.y / engine::Canvas::kWorldScale};
    }
};

struct Press {
    const char* name;
    int piece;
    engine::Vec2 offset; ///< from the centre of the piece's place, in canvas units
    bool onEmptyCorner;  ///< the press is on the empty corner of the L instead
};
void PrintTo(const Press& c, std::ostream* out) {
    *out << c.name;
}

class PressesOnThePlace : public TrayPickup, public ::testing::WithParamInterface<Press> {};

TEST_P(PressesOnThePlace, PickThePieceUp) {
    const Press& c = GetParam();
    for (int i = 0; i < 3; ++i)
        deal(i, "l-up");
    const engine::Vec3 place = piece(c.piece).startPosition();
    engine::Vec2 press{place.x + c.offset.x, place.y + c.offset.y};
    if (c.onEmptyCorner) {
        // l-up fills the left column and the bottom row of a 2 by 3 box: its top right is
        // empty, one step right of its top cell.
        const Layout l = layoutOf(c.piece);
        press = onPiece(c.piece, {l.corner.x + kStep, l.corner.y});
    }
    const std::vector<int> covered = coveredBy(c.piece, 2, 4);
    const std::size_t sounds = plays().size();
    dragFrom(press, c.piece, 2, 4);
    EXPECT_EQ(occupied(), covered);
    EXPECT_FALSE(piece(c.piece).IsAnyOfShapeSquareActive()) << "the piece was used";
    EXPECT_EQ(count(playsSince(sounds), "dragSquareSfx"), 1);
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, PressesOnThePlace,
                         ::testing::Values(Press{"OnACellAtTheCentre", 1, {0, 0}, false},
                                           Press{"InTheEmptyCornerOfAnL", 1, {}, true},
                                           Press{"BesideThePiece", 0, {120, 150}, false},
                                           Press{"AtTheEdgeOfItsThird", 2, {-165, -235}, false},
                                           Press{"AtTheFarSideOfItsThird", 0, {-165, 235}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TrayPickup, APressOnAUsedPlaceOrOutsideTheTrayPicksUpNothing) {
    deal(0, "single");
    deal(1, "single");
    deal(2, "single");
    drop(1, 0, 0);
    ASSERT_EQ(occupied(), std::vector<int>{0});
    const std::size_t sounds = plays().size();

    const engine::Vec3 used = piece(1).startPosition();
    dragFrom({used.x, used.y}, 1, 4, 4); // the used place
    dragFrom({0, -440}, 0, 4, 4);        // the board's edge, above the tray
    EXPECT_EQ(occupied(), std::vector<int>{0});
    EXPECT_TRUE(piece(0).IsOnStartPosition());
    EXPECT_TRUE(piece(2).IsOnStartPosition());
    EXPECT_EQ(count(playsSince(sounds), "dragSquareSfx"), 0) << "no drop was tried";
    EXPECT_EQ(errors(), "") << "no drop without a piece";
}

TEST_F(TrayPickup, ThePlacesOfNeighboursDoNotOverlap) {
    for (int i = 0; i < 3; ++i)
        deal(i, "single");
    const engine::Vec3 left = piece(0).startPosition(), middle = piece(1).startPosition();
    dragFrom({(left.x + middle.x) / 2 + 10, left.y}, 1, 0, 0); // just inside the middle third
    EXPECT_EQ(occupied(), std::vector<int>{0});
    EXPECT_FALSE(piece(1).IsAnyOfShapeSquareActive());
    EXPECT_TRUE(piece(0).IsAnyOfShapeSquareActive());
}

} // namespace
