#include "game/board/BoardRules.hpp"

#include <bit>

namespace quorbel::board {

namespace {

constexpr std::array<std::array<std::int32_t, 9>, kLines> makeLineSquares() {
    std::array<std::array<std::int32_t, 9>, kLines> lines{};
    for (std::size_t i = 0; i < 9; ++i)
        for (std::size_t k = 0; k < 9; ++k) {
            const auto at = [](std::size_t row, std::size_t column) {
                return static_cast<std::int32_t>(9 * row + column);
            };
            lines[i][k] = at(k, i);                                          // column i
            lines[9 + i][k] = at(i, k);                                      // row i
            lines[18 + i][k] = at(3 * (i / 3) + k / 3, 3 * (i % 3) + k % 3); // block i
        }
    return lines;
}
constexpr std::array<std::array<std::int32_t, 9>, kLines> kLineSquares = makeLineSquares();

constexpr std::array<BoardMask, kLines> makeLines() {
    std::array<BoardMask, kLines> lines{};
    for (std::size_t k = 0; k < lines.size(); ++k)
        for (std::int32_t square : kLineSquares[k])
            lines[k].set(square);
    return lines;
}
constexpr std::array<BoardMask, kLines> kLineMasks = makeLines();

} // namespace

const std::array<BoardMask, kLines>& lineMasks() {
    return kLineMasks;
}

const std::array<std::int32_t, 9>& lineSquares(int line) {
    return kLineSquares.at(static_cast<std::size_t>(line));
}

LineSet completedLines(BoardMask occupied) {
    LineSet complete = 0;
    for (std::size_t k = 0; k < kLineMasks.size(); ++k)
        if (occupied.covers(kLineMasks[k])) complete |= 1u << k;
    return complete;
}

BoardMask squaresOf(LineSet lines) {
    Bits squares = 0;
    for (std::size_t k = 0; k < kLineMasks.size(); ++k)
        if (lines & (1u << k)) squares |= kLineMasks[k].bits();
    return BoardMask(squares);
}

BoardMask clearLines(BoardMask occupied, LineSet lines) {
    return BoardMask(occupied.bits() & ~squaresOf(lines).bits());
}

bool fitsAt(const ShapeMask& shape, BoardMask occupied, int row, int column) {
    if (row < 0 || column < 0 || shape.rows < 1 || shape.columns < 1) return false;
    if (row + shape.rows > 9 || column + shape.columns > 9) return false;
    return !BoardMask(shape.cells.bits() << (9 * row + column)).intersects(occupied);
}

std::optional<BoardMask> place(const ShapeMask& shape, BoardMask occupied, int row, int column) {
    if (!fitsAt(shape, occupied, row, column)) return std::nullopt;
    return BoardMask(occupied.bits() | shape.cells.bits() << (9 * row + column));
}

// Positions are (top row s, left column t) with the shape inside the board, and the
// shape at (s, t) is its top-left mask shifted by 9 s + t. Rather than trying each
// position, the free squares are shifted back by each cell's offset and intersected: a
// bit left at p means every cell of the shape is free when its corner is at p. Bits
// that would put the shape over the right or bottom edge are masked off.
namespace {
constexpr std::array<Bits, 100> makeCorners() {
    std::array<Bits, 100> corners{};
    for (int rows = 1; rows <= 9; ++rows)
        for (int columns = 1; columns <= 9; ++columns) {
            Bits m = 0;
            for (int s = 0; s + rows <= 9; ++s)
                for (int t = 0; t + columns <= 9; ++t)
                    m |= Bits{1} << (9 * s + t);
            corners[static_cast<std::size_t>(10 * rows + columns)] = m;
        }
    return corners;
}
constexpr std::array<Bits, 100> kCorners = makeCorners();

Bits fittingCorners(const ShapeMask& shape, BoardMask occupied) {
    if (shape.rows < 1 || shape.rows > 9 || shape.columns < 1 || shape.columns > 9) return 0;
    const Bits free = ~occupied.bits() & BoardMask::kAll;
    Bits corners = kCorners[static_cast<std::size_t>(10 * shape.rows + shape.columns)];
    Bits cells = shape.cells.bits();
    while (cells != 0 && corners != 0) {
        const int low = static_cast<std::uint64_t>(cells) != 0
                            ? std::countr_zero(static_cast<std::uint64_t>(cells))
                            : 64 + std::countr_zero(static_cast<std::uint64_t>(cells >> 64));
        corners &= free >> low;
        cells &= cells - 1;
    }
    return corners;
}
} // namespace

int countFits(const ShapeMask& shape, BoardMask occupied) {
    return BoardMask(fittingCorners(shape, occupied)).count();
}

bool fitsAnywhere(const ShapeMask& shape, BoardMask occupied) {
    return fittingCorners(shape, occupied) != 0;
}

} // namespace quorbel::board
