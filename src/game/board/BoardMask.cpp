#include "game/board/BoardMask.hpp"

#include <bit>
#include <cstdint>

namespace quorbel::board {

int BoardMask::count() const {
    return std::popcount(static_cast<std::uint64_t>(bits_)) +
           std::popcount(static_cast<std::uint64_t>(bits_ >> 64));
}

} // namespace quorbel::board
