// The shared random generator: reproducible from its seed, ranges as documented.
#include <set>

#include <gtest/gtest.h>

#include "engine/core/random.hpp"

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    engine::Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        differs = differs || x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesItsTopAndCoversTheRest) {
    engine::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int x = r.range(-3, 4);
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 4);
        seen.insert(x);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    const int wide = r.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    engine::Random r(11);
    float low = 10, high = -10;
    for (int i = 0; i < 5000; ++i) {
        const float x = r.range(-1.4f, 1.4f);
        ASSERT_GE(x, -1.4f);
        ASSERT_LE(x, 1.4f);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_LT(low, -1.3f);
    EXPECT_GT(high, 1.3f);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

} // namespace
