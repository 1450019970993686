#include "game/board/LineIndicator.hpp"

#include <stdexcept>
#include <string>

namespace quorbel {

namespace {
constexpr LineIndicator::Table kLines = [] {
    LineIndicator::Table t{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 9 * r + c;
    return t;
}();

constexpr LineIndicator::Table kBlocks = {{
    {0, 1, 2, 9, 10, 11, 18, 19, 20},
    {3, 4, 5, 12, 13, 14, 21, 22, 23},
    {6, 7, 8, 15, 16, 17, 24, 25, 26},
    {27, 28, 29, 36, 37, 38, 45, 46, 47},
    {30, 31, 32, 39, 40, 41, 48, 49, 50},
    {33, 34, 35, 42, 43, 44, 51, 52, 53},
    {54, 55, 56, 63, 64, 65, 72, 73, 74},
    {57, 58, 59, 66, 67, 68, 75, 76, 77},
    {60, 61, 62, 69, 70, 71, 78, 79, 80},
}};

constexpr std::array<std::int32_t, 9> kColumns = {0, 1, 2, 3, 4, 5, 6, 7, 8};
} // namespace

LineIndicator::LineIndicator() : line_data(kLines), square_data(kBlocks), columnIndexes(kColumns) {}

std::pair<std::int32_t, std::int32_t>
LineIndicator::GetSquarePosition(std::int32_t sqaure_index) const {
    std::pair<std::int32_t, std::int32_t> found{-1, -1};
    for (std::int32_t r = 0; r < 9; ++r)
        for (std::int32_t c = 0; c < 9; ++c)
            if (line_data[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == sqaure_index)
                found = {r, c}; // the last match wins
    return found;
}

std::array<std::int32_t, 9> LineIndicator::GetVerticalline(std::int32_t square_index) const {
    const std::int32_t column = GetSquarePosition(square_index).second;
    if (column < 0)
        throw std::out_of_range("no square " + std::to_string(square_index) + " on the board");
    std::array<std::int32_t, 9> line{};
    for (std::size_t i = 0; i < 9; ++i)
        line[i] = line_data[i][static_cast<std::size_t>(column)];
    return line;
}

std::int32_t LineIndicator::GetGridSquareIndex(std::int32_t square) const {
    for (std::int32_t b = 0; b < 9; ++b)
        for (std::int32_t k = 0; k < 9; ++k)
            if (square_data[static_cast<std::size_t>(b)][static_cast<std::size_t>(k)] == square)
                return b;
    return -1;
}

} // namespace quorbel
