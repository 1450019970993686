#pragma once
// How square indexes (9 x row + column, row 0 on top) form rows, columns and the nine
// 3 by 3 blocks (numbered row by row). The tables are constant from construction on.
#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/component.hpp"

namespace quorbel {

class LineIndicator : public engine::Component {
public:
    using Table = std::array<std::array<std::int32_t, 9>, 9>;

    LineIndicator();

    /// The column through the square, top to bottom. Throws std::out_of_range for a
    /// number outside 0 to 80.
    [[nodiscard]] std::array<std::int32_t, 9> GetVerticalline(std::int32_t square_index) const;
    /// The block holding the square, or -1 for a number outside 0 to 80.
    [[nodiscard]] std::int32_t GetGridSquareIndex(std::int32_t square) const;

    /// [r][c]: the square of row r, column c.
    Table line_data{};
    /// [b][k]: the k-th square of block b, its squares taken row by row.
    Table square_data{};
    /// The squares of the top row, one per column.
    std::array<std::int32_t, 9> columnIndexes{};

private:
    friend class LineIndicatorProbe;
    /// Row and column of the square in line_data; (-1, -1) when absent.
    [[nodiscard]] std::pair<std::int32_t, std::int32_t>
    GetSquarePosition(std::int32_t sqaure_index) const;
};

} // namespace quorbel
