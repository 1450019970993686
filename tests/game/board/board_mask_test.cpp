// Line completion and shape fitting on the board's bit mask.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "game/board/BoardMask.hpp"

namespace quorbel::board {
namespace {

BoardMask squares(std::initializer_list<int> list) {
    BoardMask m;
    for (int s : list)
        m.set(s);
    return m;
}

BoardMask allBut(std::initializer_list<int> free) {
    BoardMask m(BoardMask::kAll);
    for (int s : free)
        m.reset(s);
    return m;
}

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
    for (const BoardMask& line : lines)
        EXPECT_EQ(line.count(), 9);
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
    for (const Case& c : cases)
        EXPECT_EQ(completedLines(c.occupied), c.expected);
}

TEST(BoardMask, FitsCountsPositionsAsTheBoardDoes) {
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
TEST(BoardMask, FitsAgreeWithTryingEveryPosition) {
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

TEST(BoardMask, AShapeWiderOrTallerThanTheBoardFitsNowhere) {
    for (const auto& [rows, columns] : {std::pair{10, 1}, std::pair{1, 10}, std::pair{0, 3}}) {
        ShapeMask shape;
        shape.rows = rows;
        shape.columns = columns;
        shape.cells.set(0);
        EXPECT_FALSE(fitsAnywhere(shape, BoardMask())) << rows << " x " << columns;
        EXPECT_EQ(countFits(shape, BoardMask()), 0) << rows << " x " << columns;
    }
}

} // namespace
} // namespace quorbel::board
