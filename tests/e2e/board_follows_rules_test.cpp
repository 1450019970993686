// The board component and the rules agree: a piece dragged onto the real "Game" scene's
// board leaves exactly the squares the rules predict, lines cleared and all, and the
// greedy player's plan for a board is a move the rules allow.
#include <gtest/gtest.h>

#include "app/autoplayer.hpp"
#include "game/board/BoardRules.hpp"
#include "support/puzzle_fixture.hpp"

namespace {

using testing_support::PuzzleFixture;
namespace board = quorbel::board;

struct Drop {
    const char* name;
    const char* shape;
    std::vector<int> occupied;
    int row, column;
};

std::vector<int> rowBut(int row, std::initializer_list<int> freeColumns) {
    std::vector<int> out;
    for (int c = 0; c < 9; ++c)
        if (std::find(freeColumns.begin(), freeColumns.end(), c) == freeColumns.end())
            out.push_back(9 * row + c);
    return out;
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class BoardFollowsRules : public PuzzleFixture {
public:
    void occupySquares(const std::vector<int>& list) {
        for (int s : list)
            occupy({s});
    }
};

TEST_F(BoardFollowsRules, ADropLeavesTheSquaresThePlaceAndClearRulesGive) {
    std::vector<int> columnEight; // column 8 but its bottom square
    for (int r = 0; r < 8; ++r)
        columnEight.push_back(9 * r + 8);
    const Drop drops[] = {
        {"a single cell on an empty board", "single", {}, 4, 4},
        {"the last cell of a row", "single", rowBut(0, {8}), 0, 8},
        {"a bar ending a row and a column", "bar-h5",
         joined(rowBut(8, {4, 5, 6, 7, 8}), columnEight), 8, 4},
        {"a square completing three rows", "square-3",
         joined(joined(rowBut(0, {0, 1, 2}), rowBut(1, {0, 1, 2})), rowBut(2, {0, 1, 2})), 0, 0},
        {"an ell around a cell in its gap", "l-up", {3, 31, 50}, 3, 3},
    };
    for (const Drop& d : drops) {
        clearBoard();
        occupySquares(d.occupied);
        deal(0, d.shape);
        step();
        const board::BoardMask before = grid().occupiedMask();
        const auto placed = board::place(piece(0).shapeMask(), before, d.row, d.column);
        ASSERT_TRUE(placed) << d.name;
        drop(0, d.row, d.column);
        EXPECT_EQ(grid().occupiedMask(), board::clearLines(*placed, board::completedLines(*placed)))
            << d.name;
    }
}

TEST_F(BoardFollowsRules, TheGreedyPlayersPlanIsAMoveTheRulesAllow) {
    occupySquares(joined(rowBut(0, {8}), rowBut(4, {0, 1})));
    deal(0, "single");
    deal(1, "bar-h2");
    deal(2, "square-3");
    step();
    const auto plan = quorbel::app::planDrag(grid());
    ASSERT_TRUE(plan);
    // The best move completes a line: the row's last square, by the single cell.
    const engine::Vec3 cell = piece(0).cells().front()->position();
    EXPECT_FLOAT_EQ(plan->from.x, cell.x / engine::Canvas::kWorldScale);
    EXPECT_FLOAT_EQ(plan->from.y, cell.y / engine::Canvas::kWorldScale);
    const board::BoardMask before = grid().occupiedMask();
    dragPieceTo(0, plan->to);
    const auto placed = board::place(piece(0).shapeMask(), before, 0, 8);
    ASSERT_TRUE(placed);
    EXPECT_EQ(grid().occupiedMask(), board::clearLines(*placed, board::completedLines(*placed)));
}

// Either single cell completes a row. Clearing the top row would leave the corners of the
// board's top edge against the second row, each with one free neighbour; clearing the
// second row leaves one such square. The player judges the board after the clear, so it
// takes the second row although the top one lies higher.
TEST_F(BoardFollowsRules, TheGreedyPlayerJudgesTheBoardAfterItsLinesClear) {
    occupySquares(joined(rowBut(0, {8}), rowBut(1, {6})));
    for (int i = 0; i < 3; ++i)
        deal(i, "single");
    step();
    const auto plan = quorbel::app::planDrag(grid());
    ASSERT_TRUE(plan);
    const engine::Vec2 secondRow = releasePointFor(0, 1, 6);
    EXPECT_FLOAT_EQ(plan->to.x, secondRow.x);
    EXPECT_FLOAT_EQ(plan->to.y, secondRow.y);
}

} // namespace
