// Totals that grow stop at their type's largest value (and fall no lower than its least)
// instead of wrapping round.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/saturating.hpp"

namespace {

using engine::saturatingAdd;
using I = std::int32_t;
constexpr I kMax = std::numeric_limits<I>::max();
constexpr I kMin = std::numeric_limits<I>::min();

TEST(SaturatingAdd, AddsWhatFitsAndStopsAtTheEnds) {
    struct Case {
        I a, b, sum;
    };
    for (const Case c : {Case{5, 3, 8}, Case{-5, 3, -2}, Case{kMax - 3, 3, kMax},
                         Case{kMax - 3, 5, kMax}, Case{kMax, kMax, kMax}, Case{kMin + 1, -1, kMin},
                         Case{kMin, -1, kMin}, Case{kMax, kMin, -1}})
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    static_assert(saturatingAdd<std::int64_t>(std::numeric_limits<std::int64_t>::max(), 1) ==
                  std::numeric_limits<std::int64_t>::max());
}

} // namespace
