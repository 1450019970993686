// The rules of a move on a board of occupied squares: line completion, shape fitting
// anywhere and at a place, placing, and clearing the completed lines.
#include <array>
#include <bit>
#include <optional>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/board/BoardRules.hpp"
#include "support/board_masks.hpp"

namespace quorbel::board {
namespace {

using testing_support::allBut;
using testing_support::shape;
using testing_support::squares;

TEST(BoardMask, CountsBothHalvesOfTheWordAndDropsBitsBeyondTheBoard) {
    EXPECT_EQ(squares({0, 63, 64, 80}).count(), 4);
    EXPECT_EQ(BoardMask(BoardMask::kAll).count(), 81);
    EXPECT_EQ(BoardMask(~Bits{0}), BoardMask(BoardMask::kAll)) << "squares 81 to 127 do not exist";
    EXPECT_TRUE(squares({63, 64}).covers(squares({64})));
    EXPECT_FALSE(squares({63}).intersects(squares({64})));
}

TEST(BoardRules, LinesAreColumnsThenRowsThenBlocks) {
    const auto& lines = lineMasks();
    EXPECT_EQ(lines[4], squares({4, 13, 22, 31, 40, 49, 58, 67, 76}));
    EXPECT_EQ(lines[9 + 8], squares({72, 73, 74, 75, 76, 77, 78, 79, 80}));
    EXPECT_EQ(lines[18 + 4], squares({30, 31, 32, 39, 40, 41, 48, 49, 50}));
    for (const BoardMask& line : lines)
        EXPECT_EQ(line.count(), 9);
}

TEST(BoardRules, CompletedLines) {
    struct Case {
        BoardMask occupied;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {BoardMask(), 0},
        {squares({0, 1, 2, 3, 4, 5, 6, 7, 8}), 1u << 9},
        {squares({0, 1, 2, 9, 10, 11, 18, 19, 20}), 1u << 18},
        // the top row and the first block together
        {squares({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19, 20}), (1u << 9) | (1u << 18)},
        {BoardMask(BoardMask::kAll), (1u << 27) - 1},
        {allBut({40}), ((1u << 27) - 1) & ~((1u << 4) | (1u << 13) | (1u << 22))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(completedLines(c.occupied), c.expected);
}

TEST(BoardRules, FitsCountsPositionsAsTheBoardDoes) {
    struct Case {
        ShapeMask shape;
        BoardMask occupied;
        int fits;
    };
    const Case cases[] = {
        {shape({"#####"}), BoardMask(), 45},
        {shape({"#", "#", "#", "#"}), BoardMask(), 54},
        {shape({"###", "###", "###"}), BoardMask(), 49},
        {shape({"#"}), BoardMask(), 81},
        {shape({"#"}), allBut({80}), 1},
        {shape({"##"}), allBut({80}), 0},
        // two free squares side by side across the edge of a row do not make a bar
        {shape({"##"}), allBut({8, 9}), 0},
        {shape({"#", "#"}), allBut({8, 17}), 1},
        // a window need not line up with a block
        {shape({"###", "###", "###"}), allBut({1, 2, 3, 10, 11, 12, 19, 20, 21}), 1},
        // only the shape's own cells must be free
        {shape({"#..", "###"}), allBut({0, 9, 10, 11}), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(countFits(c.shape, c.occupied), c.fits);
        EXPECT_EQ(fitsAnywhere(c.shape, c.occupied), c.fits > 0);
    }
}

// The straightforward definition: try every position, look at every cell.
int fitsByLoops(const ShapeMask& shape, const std::array<bool, 81>& occupied) {
    int fits = 0;
    for (int s = 0; s + shape.rows <= 9; ++s)
        for (int t = 0; t + shape.columns <= 9; ++t) {
            bool free = true;
            for (int r = 0; r < shape.rows; ++r)
                for (int c = 0; c < shape.columns; ++c)
                    if (shape.cells.test(9 * r + c) &&
                        occupied[static_cast<std::size_t>(9 * (s + r) + t + c)])
                        free = false;
            fits += free ? 1 : 0;
        }
    return fits;
}

// Every size of box a shape can have on the board, random cells in it, on boards from
// empty to full.
TEST(BoardRules, FitsAgreeWithTryingEveryPosition) {
    std::mt19937 random(5);
    for (int rows = 1; rows <= 9; ++rows)
        for (int columns = 1; columns <= 9; ++columns)
            for (int fill : {0, 20, 50, 80, 95, 100})
                for (int round = 0; round < 8; ++round) {
                    ShapeMask shape;
                    shape.rows = rows;
                    shape.columns = columns;
                    for (int r = 0; r < rows; ++r)
                        for (int c = 0; c < columns; ++c)
                            if (random() % 3 != 0) shape.cells.set(9 * r + c);
                    BoardMask occupied;
                    std::array<bool, 81> squares{};
                    for (int s = 0; s < 81; ++s)
                        if (static_cast<int>(random() % 100) < fill) {
                            occupied.set(s);
                            squares[static_cast<std::size_t>(s)] = true;
                        }
                    const int expected = fitsByLoops(shape, squares);
                    EXPECT_EQ(countFits(shape, occupied), expected)
                        << rows << " x " << columns << ", " << fill << " % full";
                    EXPECT_EQ(fitsAnywhere(shape, occupied), expected > 0)
                        << rows << " x " << columns << ", " << fill << " % full";
                }
}

TEST(BoardRules, AShapeWiderOrTallerThanTheBoardFitsNowhere) {
    for (const auto& [rows, columns] : {std::pair{10, 1}, std::pair{1, 10}, std::pair{0, 3}}) {
        ShapeMask shape;
        shape.rows = rows;
        shape.columns = columns;
        shape.cells.set(0);
        EXPECT_FALSE(fitsAnywhere(shape, BoardMask())) << rows << " x " << columns;
        EXPECT_EQ(countFits(shape, BoardMask()), 0) << rows << " x " << columns;
    }
}

TEST(BoardRules, EachLineListsTheSquaresOfItsMaskSmallestFirst) {
    for (int k = 0; k < kLines; ++k) {
        BoardMask fromList;
        int previous = -1;
        for (std::int32_t s : lineSquares(k)) {
            EXPECT_GT(s, previous) << "line " << k;
            previous = s;
            fromList.set(s);
        }
        EXPECT_EQ(fromList, lineMasks()[static_cast<std::size_t>(k)]) << "line " << k;
    }
    EXPECT_EQ(lineSquares(9 + 1), (std::array<std::int32_t, 9>{9, 10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_THROW(static_cast<void>(lineSquares(kLines)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(lineSquares(-1)), std::out_of_range);
}

TEST(BoardRules, FitsAtAPlaceOnlyInsideTheBoardOnFreeSquares) {
    struct Case {
        const char* name;
        ShapeMask shape;
        BoardMask occupied;
        int row, column;
        bool fits;
    };
    const Case cases[] = {
        {"an empty board's corner", shape({"##"}), BoardMask(), 0, 0, true},
        {"against the right edge", shape({"##"}), BoardMask(), 0, 7, true},
        {"over the right edge", shape({"##"}), BoardMask(), 0, 8, false},
        {"over the bottom edge", shape({"#", "#"}), BoardMask(), 8, 0, false},
        {"at the last square", shape({"#"}), BoardMask(), 8, 8, true},
        {"above the board", shape({"#"}), BoardMask(), -1, 0, false},
        {"left of the board", shape({"#"}), BoardMask(), 0, -1, false},
        {"on an occupied square", shape({"##"}), squares({41}), 4, 4, false},
        {"beside it", shape({"##"}), squares({41}), 4, 2, true},
        {"a gap of the shape over it", shape({"#.#"}), squares({41}), 4, 4, true},
        {"a shape without size", ShapeMask{}, BoardMask(), 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitsAt(c.shape, c.occupied, c.row, c.column), c.fits) << c.name;
}

// The places where a shape fits, one by one, are the positions countFits counts.
TEST(BoardRules, FittingAtEachPlaceAgreesWithCountingTheFits) {
    std::mt19937 random(9);
    for (int rows = 1; rows <= 4; ++rows)
        for (int columns = 1; columns <= 5; ++columns)
            for (int fill : {0, 30, 60, 90}) {
                ShapeMask s;
                s.rows = rows;
                s.columns = columns;
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < columns; ++c)
                        if (random() % 3 != 0 || (r == 0 && c == 0)) s.cells.set(9 * r + c);
                BoardMask occupied;
                for (int q = 0; q < 81; ++q)
                    if (static_cast<int>(random() % 100) < fill) occupied.set(q);
                int fits = 0;
                for (int row = -1; row <= 9; ++row)
                    for (int column = -1; column <= 9; ++column)
                        fits += fitsAt(s, occupied, row, column) ? 1 : 0;
                EXPECT_EQ(fits, countFits(s, occupied))
                    << rows << " x " << columns << ", " << fill << " % full";
            }
}

TEST(BoardRules, PlacingOccupiesTheShapesCellsWhereItFits) {
    const ShapeMask ell = shape({"#.", "##"});
    EXPECT_EQ(place(ell, BoardMask(), 0, 0), squares({0, 9, 10}));
    EXPECT_EQ(place(ell, squares({80}), 7, 6), squares({69, 78, 79, 80}));
    EXPECT_EQ(place(ell, squares({70}), 7, 6), squares({70, 69, 78, 79})) << "the gap";
    EXPECT_EQ(place(ell, squares({78}), 7, 6), std::nullopt) << "on an occupied square";
    EXPECT_EQ(place(ell, BoardMask(), 7, 8), std::nullopt) << "over the edge";
}

TEST(BoardRules, ClearingFreesTheSquaresOfTheCompletedLines) {
    struct Case {
        const char* name;
        BoardMask occupied;
        LineSet lines;
        BoardMask after;
    };
    BoardMask topRowAndMore = squares({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 40});
    BoardMask rowAndColumn; // row 8 and column 8 cross at square 80
    for (int k = 0; k < 9; ++k)
        rowAndColumn.set(72 + k), rowAndColumn.set(9 * k + 8);
    const Case cases[] = {
        {"nothing complete", squares({3, 40}), 0, squares({3, 40})},
        {"a row", topRowAndMore, 1u << 9, squares({9, 40})},
        {"a row and a column that cross", rowAndColumn, (1u << 17) | (1u << 8), BoardMask()},
        {"a full board", BoardMask(BoardMask::kAll), (1u << kLines) - 1, BoardMask()},
        {"a block", squares({0, 1, 2, 9, 10, 11, 18, 19, 20, 21}), 1u << 18, squares({21})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(completedLines(c.occupied), c.lines) << c.name;
        EXPECT_EQ(clearLines(c.occupied, c.lines), c.after) << c.name;
    }
    EXPECT_EQ(squaresOf((1u << 0) | (1u << 9)).count(), 17) << "a column and a row share one";
    EXPECT_EQ(squaresOf(0), BoardMask());
}

// A whole move: the square of nine completes three rows and the blocks along them at once.
TEST(BoardRules, AMoveCanCompleteRowsAndBlocksTogether) {
    BoardMask occupied;
    for (int row = 0; row < 3; ++row)
        for (int column = 3; column < 9; ++column)
            occupied.set(9 * row + column);
    occupied.set(40);
    const auto placed = place(shape({"###", "###", "###"}), occupied, 0, 0);
    ASSERT_TRUE(placed);
    const LineSet lines = completedLines(*placed);
    EXPECT_EQ(lines, (1u << 9) | (1u << 10) | (1u << 11) | (1u << 18) | (1u << 19) | (1u << 20));
    EXPECT_EQ(std::popcount(lines), 6);
    EXPECT_EQ(clearLines(*placed, lines), squares({40}));
}

} // namespace
} // namespace quorbel::board
