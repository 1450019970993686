#pragma once
// The puzzle's rules on a board of occupied squares, as plain functions: whether a shape
// fits at a place or anywhere, the board once it is placed, which of the 27 lines are
// complete and the board once they are cleared. The board's components apply them to
// their squares; the greedy player plans its moves with them.
#include <array>
#include <cstdint>
#include <optional>

#include "game/board/BoardMask.hpp"

namespace quorbel::board {

/// A shape's cells as a mask at its top-left position, with its size.
struct ShapeMask {
    BoardMask cells; ///< cell (r, c) of the shape is square 9 r + c
    int columns = 0;
    int rows = 0;
};

/// The 27 lines in the order the board judges them: the 9 columns left to right, the 9
/// rows top to bottom, the 9 blocks row by row.
inline constexpr int kLines = 27;
/// A set of lines: bit k is line k.
using LineSet = std::uint32_t;

[[nodiscard]] const std::array<BoardMask, kLines>& lineMasks();
/// The squares of line `line` (0 to 26; std::out_of_range otherwise), smallest first.
[[nodiscard]] const std::array<std::int32_t, 9>& lineSquares(int line);

/// The lines that are completely occupied.
[[nodiscard]] LineSet completedLines(BoardMask occupied);
/// The squares of the lines in `lines`.
[[nodiscard]] BoardMask squaresOf(LineSet lines);
/// The board once the squares of `lines` are freed.
[[nodiscard]] BoardMask clearLines(BoardMask occupied, LineSet lines);

/// Whether the shape, its top-left corner at (row, column), lies inside the board on
/// free squares only.
[[nodiscard]] bool fitsAt(const ShapeMask& shape, BoardMask occupied, int row, int column);
/// The board with the shape placed at (row, column); nullopt where it does not fit.
[[nodiscard]] std::optional<BoardMask> place(const ShapeMask& shape, BoardMask occupied, int row,
                                             int column);
/// Whether the shape fits on a free set of squares at some position of the board.
[[nodiscard]] bool fitsAnywhere(const ShapeMask& shape, BoardMask occupied);
/// The number of positions at which it fits.
[[nodiscard]] int countFits(const ShapeMask& shape, BoardMask occupied);

} // namespace quorbel::board
