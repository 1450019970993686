#include "game/board/ShapeData.hpp"

#include <stdexcept>

namespace quorbel {

void ShapeData::Row::CreateRow(std::int32_t size) {
    if (size < 0) throw std::invalid_argument("a row cannot have a negative size");
    _size = size;
    column.assign(static_cast<std::size_t>(size), false);
    ClearRow();
}

void ShapeData::Row::ClearRow() {
    for (std::int32_t i = 0; i < _size; ++i)
        column.at(static_cast<std::size_t>(i)) = false;
}

void ShapeData::CreateNewBoard() {
    if (rows < 0) throw std::invalid_argument("a shape cannot have a negative number of rows");
    board.assign(static_cast<std::size_t>(rows), Row(columns));
}

void ShapeData::Clear() {
    for (std::int32_t r = 0; r < rows; ++r)
        board.at(static_cast<std::size_t>(r)).ClearRow();
}

int ShapeData::cellCount() const {
    int count = 0;
    for (const Row& row : board)
        for (bool c : row.column)
            count += c ? 1 : 0;
    return count;
}

bool ShapeData::cell(int row, int col) const {
    return board.at(static_cast<std::size_t>(row)).column.at(static_cast<std::size_t>(col));
}

std::optional<std::string> ShapeData::validate() const {
    if (rows < 1 || rows > 4)
        return "field 'rows': a shape has 1 to 4 rows, not " + std::to_string(rows);
    if (columns < 1 || columns > 5)
        return "field 'columns': a shape has 1 to 5 columns, not " + std::to_string(columns);
    if (board.size() != static_cast<std::size_t>(rows))
        return "field 'board': " + std::to_string(board.size()) + " rows for 'rows' " +
               std::to_string(rows);
    for (std::size_t r = 0; r < board.size(); ++r)
        if (board[r].column.size() != static_cast<std::size_t>(columns))
            return "field 'board[" + std::to_string(r) +
                   "].column': " + std::to_string(board[r].column.size()) +
                   " entries for 'columns' " + std::to_string(columns);
    if (cellCount() == 0) return "field 'board': the shape has no cell";
    return std::nullopt;
}

} // namespace quorbel
