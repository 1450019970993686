#pragma once
// A shape: a small grid of booleans, row 0 on top, column 0 on the left. Shapes are data
// assets authored as files; the running game only reads columns, rows and the cells.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/data_asset.hpp"

namespace quorbel {

class ShapeData : public engine::DataAsset {
public:
    class Row {
    public:
        /// A row with no cells and size 0.
        Row() = default;
        explicit Row(std::int32_t size) { CreateRow(size); }

        /// Gives the row `size` cells, all false.
        void CreateRow(std::int32_t size);
        /// Sets the first `size` cells (as CreateRow last gave it) to false.
        void ClearRow();

        /// One entry per grid column; true where the shape has a cell.
        std::vector<bool> column;

    private:
        friend class ShapeDataProbe;
        std::int32_t _size = 0; // only ClearRow reads it; rows read from files keep 0
    };

    /// Replaces the board by `rows` rows of `columns` false cells.
    void CreateNewBoard();
    /// Calls ClearRow on each of the first `rows` rows.
    void Clear();

    /// The number of cells over the whole grid.
    [[nodiscard]] int cellCount() const;
    [[nodiscard]] bool cell(int row, int col) const;

    /// Shape files must hold `rows` rows of `columns` entries, 1 to 4 rows, 1 to 5
    /// columns and at least one cell: the sizes a piece can lay out.
    [[nodiscard]] std::optional<std::string> validate() const override;

    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::vector<Row> board;
};

} // namespace quorbel
