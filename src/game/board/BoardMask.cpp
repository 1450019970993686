#include "game/board/BoardMask.hpp"

#include <bit>

namespace quorbel::board {

int BoardMask::count() const {
    return std::popcount(static_cast<std::uint64_t>(bits_)) +
           std::popcount(static_cast<std::uint64_t>(bits_ >> 64));
}

namespace {
constexpr std::array<BoardMask, 27> makeLines() {
    std::array<BoardMask, 27> lines{};
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < 9; ++k) {
            lines[static_cast<std::size_t>(i)].set(9 * k + i);                      // column i
            lines[static_cast<std::size_t>(9 + i)].set(9 * i + k);                  // row i
            lines[static_cast<std::size_t>(18 + i)].set(9 * (3 * (i / 3) + k / 3) + // block i
                                                        3 * (i % 3) + k % 3);
        }
    return lines;
}
constexpr std::array<BoardMask, 27> kLines = makeLines();
} // namespace

const std::array<BoardMask, 27>& lineMasks() {
    return kLines;
}

std::uint32_t completedLines(BoardMask occupied) {
    std::uint32_t complete = 0;
    for (std::size_t k = 0; k < kLines.size(); ++k)
        if (occupied.covers(kLines[k])) complete |= 1u << k;
    return complete;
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
