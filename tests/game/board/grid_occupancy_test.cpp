// The board's masks stay in step with its squares through real play: pieces dragged onto
// the board, lines cleared, the board emptied; and its line and fit checks answer as the
// squares themselves would.
#include <random>

#include <gtest/gtest.h>

#include "support/puzzle_fixture.hpp"

namespace {

using quorbel::board::BoardMask;
using testing_support::PuzzleFixture;

class GridOccupancy : public PuzzleFixture {
public:
    /// The occupied squares read from the squares one by one.
    BoardMask fromSquares() {
        BoardMask mask;
        for (int s = 0; s < 81; ++s)
            if (grid().square(static_cast<std::size_t>(s)).SquareOccupied) mask.set(s);
        return mask;
    }
    /// The lines complete on the squares, in the board's order: the columns left to
    /// right, the rows top to bottom, the 3 by 3 blocks row by row.
    std::uint64_t completeFromSquares() {
        const auto occupied = [&](int row, int column) {
            return grid().square(static_cast<std::size_t>(9 * row + column)).SquareOccupied;
        };
        std::uint64_t complete = 0;
        for (int i = 0; i < 9; ++i) {
            bool column = true, row = true, block = true;
            for (int k = 0; k < 9; ++k) {
                column = column && occupied(k, i);
                row = row && occupied(i, k);
                block = block && occupied(3 * (i / 3) + k / 3, 3 * (i % 3) + k % 3);
            }
            complete |= (column ? std::uint64_t{1} : 0) << i;
            complete |= (row ? std::uint64_t{1} : 0) << (9 + i);
            complete |= (block ? std::uint64_t{1} : 0) << (18 + i);
        }
        return complete;
    }
};

TEST_F(GridOccupancy, FollowsDropsClearsAndAnEmptiedBoard) {
    const char* shapes[] = {"bar-h3", "square-2", "l-up", "t-down", "bar-v4", "single", "z-flat"};
    std::mt19937 random(9);
    int placed = 0;
    for (int move = 0; move < 40; ++move) {
        deal(0, shapes[random() % std::size(shapes)]);
        deal(1, "single");
        deal(2, "single");
        step();
        const quorbel::ShapeData& s = *piece(0).CurrentShapeData;
        const int row = static_cast<int>(random() % static_cast<unsigned>(10 - s.rows));
        const int col = static_cast<int>(random() % static_cast<unsigned>(10 - s.columns));
        const BoardMask before = fromSquares();
        drop(0, row, col);
        placed += fromSquares() != before ? 1 : 0;
        ASSERT_EQ(grid().occupiedMask(), fromSquares()) << "after move " << move;
    }
    EXPECT_GT(placed, 10) << "most drops land, so the mask was really exercised";
    clearBoard();
    EXPECT_EQ(grid().occupiedMask(), fromSquares());
    EXPECT_TRUE(grid().occupiedMask().empty());
}

TEST_F(GridOccupancy, CompleteLinesAreThoseOfTheSquares) {
    struct Case {
        const char* what;
        std::vector<int> occupied;
    };
    std::vector<int> almostFull;
    for (int s = 0; s < 81; ++s)
        if (s != 40) almostFull.push_back(s);
    const Case cases[] = {
        {"empty", {}},
        {"the top row", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"the last column", {8, 17, 26, 35, 44, 53, 62, 71, 80}},
        {"the middle block", {30, 31, 32, 39, 40, 41, 48, 49, 50}},
        {"a row short of one", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"all but the centre", almostFull},
    };
    for (const Case& c : cases) {
        clearBoard();
        for (int s : c.occupied)
            occupy({s});
        EXPECT_EQ(grid().CompletedLineMask(), completeFromSquares()) << c.what;
    }
    clearBoard();
    occupyAllBut({});
    EXPECT_EQ(grid().CompletedLineMask(), (std::uint64_t{1} << 27) - 1);
}

TEST_F(GridOccupancy, APieceFitsWhereItsCellsFindFreeSquares) {
    struct Case {
        const char* shape;
        std::vector<int> free;
        bool fits;
    };
    const Case cases[] = {
        {"single", {80}, true},
        {"bar-h2", {80}, false},
        {"bar-h2", {8, 9}, false}, // side by side only across a row's end
        {"bar-v2", {8, 17}, true},
        {"square-3", {1, 2, 3, 10, 11, 12, 19, 20, 21}, true},
        {"square-3", {1, 2, 3, 10, 11, 12, 19, 20}, false},
    };
    for (const Case& c : cases) {
        clearBoard();
        for (int s = 0; s < 81; ++s)
            if (std::find(c.free.begin(), c.free.end(), s) == c.free.end()) occupy({s});
        deal(0, c.shape);
        EXPECT_EQ(grid().CheckIfShapeCanBePlacedOnGrid(piece(0)), c.fits) << c.shape;
    }
}

} // namespace
