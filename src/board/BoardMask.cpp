#include "board/BoardMask.hpp"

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

// Positions are (top row s, left column t) with the shape inside the board; the shape
// at (s, t) is its top-left mask shifted by 9 s + t.
int countFits(const ShapeMask& shape, BoardMask occupied) {
    int fits = 0;
    const Bits cells = shape.cells.bits();
    const Bits taken = occupied.bits();
    for (int s = 0; s + shape.rows <= 9; ++s)
        for (int t = 0; t + shape.columns <= 9; ++t)
            if (((cells << (9 * s + t)) & taken) == 0) ++fits;
    return fits;
}

bool fitsAnywhere(const ShapeMask& shape, BoardMask occupied) {
    const Bits cells = shape.cells.bits();
    const Bits taken = occupied.bits();
    for (int s = 0; s + shape.rows <= 9; ++s)
        for (int t = 0; t + shape.columns <= 9; ++t)
            if (((cells << (9 * s + t)) & taken) == 0) return true;
    return false;
}

} // namespace quorbel::board
