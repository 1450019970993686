#pragma once
// Totals that only grow (a score, a balance, the score a theme waits for) stop at the
// largest value their type holds instead of wrapping round to a negative one.
#include <limits>
#include <type_traits>

namespace engine {

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) [[nodiscard]] constexpr I
    saturatingAdd(I a, I b) {
    I sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

} // namespace engine
