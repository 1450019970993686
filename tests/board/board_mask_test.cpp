// Line completion and shape fitting on the board's bit mask.
#include <gtest/gtest.h>

#include "board/BoardMask.hpp"

namespace quorbel::board {
namespace {

BoardMask squares(std::initializer_list<int> list) {
    BoardMask m;
    for (int s : list) m.set(s);
    return m;
}

BoardMask allBut(std::initializer_list<int> free) {
    BoardMask m(BoardMask::kAll);
    for (int s : free) m.reset(s);
    return m;
}

// Each row of the drawing starts nine bits after the one above, whatever the shape's width, just
// as on the board. For example, "#.." over "###" sets bits 0, 9, 10 and 11 with 2 rows and 3
// columns. The width is taken from the last row, so all rows must be equally long, with dots for
// empty cells.
ShapeMask shape(std::initializer_list<const char*> rows) {
    ShapeMask m;
    m.rows = static_cast<int>(rows.size());
    int r = 0;
    for (const char* row : rows) {
        int c = 0;
        for (; row[c]; ++c)
            if (row[c] == '#') m.cells.set(9 * r + c);
        m.columns = c;
        ++r;
    }
    return m;
}

TEST(BoardMask, LinesAreColumnsThenRowsThenBlocks) {
    const auto& lines = lineMasks();
    EXPECT_EQ(lines[4], squares({4, 13, 22, 31, 40, 49, 58, 67, 76}));
    EXPECT_EQ(lines[9 + 8], squares({72, 73, 74, 75, 76, 77, 78, 79, 80}));
    EXPECT_EQ(lines[18 + 4], squares({30, 31, 32, 39, 40, 41, 48, 49, 50}));
    for (const BoardMask& line : lines) EXPECT_EQ(line.count(), 9);
}

TEST(BoardMask, CompletedLines) {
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
    for (const Case& c : cases) EXPECT_EQ(completedLines(c.occupied), c.expected);
}

TEST(BoardMask, FitsCountsPositionsAsTheBoardDoes) {
    struct Case {
        ShapeMask shape;
        BoardMask occupied;
        int fits;
    };
    // On an empty board a shape has (10 - rows) * (10 - columns) positions: the bar of five has 9
    // * 5 = 45, the upright bar of four 6 * 9 = 54, and the 3 by 3 square 7 * 7 = 49.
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
        // The yes-or-no answer must agree with the count in every case, so the two functions
        // cannot drift apart.
        EXPECT_EQ(fitsAnywhere(c.shape, c.occupied), c.fits > 0);
    }
}

} // namespace
} // namespace quorbel::board
