#pragma once
// The board's 81 squares as the bits of one 128-bit word (bit i is square i), and the
// rules that only need which squares are occupied: which of the 27 lines are complete
// and whether a shape fits somewhere. The board's components use these under their
// square-by-square logic; they are plain functions, table-tested without a scene.
#include <array>
#include <cstdint>

namespace quorbel::board {

__extension__ using Bits = unsigned __int128;

class BoardMask {
public:
    constexpr BoardMask() = default;
    constexpr explicit BoardMask(Bits bits) : bits_(bits & kAll) {}

    static constexpr int kSquares = 81;
    static constexpr Bits kAll = (Bits{1} << kSquares) - 1;

    [[nodiscard]] constexpr bool test(int square) const { return (bits_ >> square) & 1u; }
    constexpr void set(int square) { bits_ |= Bits{1} << square; }
    constexpr void reset(int square) { bits_ &= ~(Bits{1} << square); }
    [[nodiscard]] constexpr Bits bits() const { return bits_; }
    [[nodiscard]] constexpr bool empty() const { return bits_ == 0; }
    [[nodiscard]] int count() const;
    [[nodiscard]] constexpr bool intersects(BoardMask other) const {
        return (bits_ & other.bits_) != 0;
    }
    [[nodiscard]] constexpr bool covers(BoardMask other) const {
        return (bits_ & other.bits_) == other.bits_;
    }
    friend constexpr bool operator==(BoardMask, BoardMask) = default;

private:
    Bits bits_ = 0;
};

/// The 27 lines in the order the board judges them: the 9 columns left to right, the 9
/// rows top to bottom, the 9 blocks row by row.
const std::array<BoardMask, 27>& lineMasks();

/// Bit k set when line k (in lineMasks order) is completely occupied.
[[nodiscard]] std::uint32_t completedLines(BoardMask occupied);

/// A shape's cells as a mask at its top-left position, with its size.
struct ShapeMask {
    BoardMask cells; ///< cell (r, c) of the grid is square 9 r + c
    int columns = 0;
    int rows = 0;
};

/// Whether the shape fits on a free set of squares at some position of the board.
[[nodiscard]] bool fitsAnywhere(const ShapeMask& shape, BoardMask occupied);
/// The number of positions at which it fits.
[[nodiscard]] int countFits(const ShapeMask& shape, BoardMask occupied);

} // namespace quorbel::board
