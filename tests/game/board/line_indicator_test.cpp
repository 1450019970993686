// The board's index tables: rows, columns and 3 by 3 blocks.
#include <array>
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/board/LineIndicator.hpp"

namespace quorbel {

// Reaches the private lookup that the public ones are built on.
class LineIndicatorProbe {
public:
    static std::pair<std::int32_t, std::int32_t> position(const LineIndicator& l, int square) {
        return l.GetSquarePosition(square);
    }
};

namespace {

using Line = std::array<std::int32_t, 9>;

TEST(LineIndicator, TablesAreFilledOnConstruction) {
    const LineIndicator tables;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(tables.line_data[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)],
                      9 * r + c);
    for (int b = 0; b < 9; ++b)
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(tables.square_data[static_cast<std::size_t>(b)][static_cast<std::size_t>(k)],
                      9 * (3 * (b / 3) + k / 3) + 3 * (b % 3) + k % 3);
    EXPECT_EQ(tables.columnIndexes, (Line{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(tables.square_data[4], (Line{30, 31, 32, 39, 40, 41, 48, 49, 50}));
}

TEST(LineIndicator, SquarePositionIsRowThenColumn) {
    const LineIndicator tables;
    struct Case {
        int square;
        std::pair<int, int> expected;
    };
    for (const Case& c : {Case{0, {0, 0}}, Case{80, {8, 8}}, Case{40, {4, 4}}, Case{17, {1, 8}},
                          Case{81, {-1, -1}}, Case{-1, {-1, -1}}})
        EXPECT_EQ(LineIndicatorProbe::position(tables, c.square), c.expected) << c.square;
}

TEST(LineIndicator, VerticalLineRunsDownTheSquaresColumn) {
    const LineIndicator tables;
    EXPECT_EQ(tables.GetVerticalline(4), (Line{4, 13, 22, 31, 40, 49, 58, 67, 76}));
    EXPECT_EQ(tables.GetVerticalline(80), (Line{8, 17, 26, 35, 44, 53, 62, 71, 80}));
    EXPECT_EQ(tables.GetVerticalline(45), tables.GetVerticalline(0));
    EXPECT_THROW(static_cast<void>(tables.GetVerticalline(81)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(tables.GetVerticalline(-1)), std::out_of_range);
}

TEST(LineIndicator, BlockOfASquare) {
    const LineIndicator tables;
    struct Case {
        int square, block;
    };
    for (const Case& c : {Case{0, 0}, Case{30, 4}, Case{26, 2}, Case{80, 8}, Case{27, 3},
                          Case{3, 1}, Case{81, -1}, Case{-1, -1}})
        EXPECT_EQ(tables.GetGridSquareIndex(c.square), c.block) << c.square;
    for (int s = 0; s < 81; ++s)
        EXPECT_EQ(tables.GetGridSquareIndex(s), 3 * (s / 27) + (s % 9) / 3) << s;
}

} // namespace
} // namespace quorbel
