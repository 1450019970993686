#pragma once
// The board's 81 squares as the bits of one 128-bit word (bit i is square i, square
// 9 row + column, row 0 on top). The rules that read and change such a board are in
// BoardRules.hpp.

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

} // namespace quorbel::board
