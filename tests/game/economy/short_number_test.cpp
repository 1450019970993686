// Numbers written for labels with little room: in full while they fit, then in K, M or B
// with one decimal cut off, never showing more than there is.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/economy/ShortNumber.hpp"

namespace {

TEST(ShortNumber, WritesInFullWhatFitsAndCutsTheRestToOneDecimalOfTheLargestUnit) {
    struct Case {
        std::int64_t value;
        int fullDigits;
        const char* text;
    };
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    const Case cases[] = {
        {0, 7, "0"},
        {2480, 7, "2480"},
        {9'999'999, 7, "9999999"},  // seven digits still fit
        {10'000'000, 7, "10.0M"},   // the first with eight
        {12'345'678, 7, "12.3M"},   // cut, not rounded
        {12'399'999, 7, "12.3M"},   // never more than there is
        {999'999'999, 7, "999.9M"}, // the last of the millions
        {1'000'000'000, 7, "1.0B"},
        {kMax, 7, "2.1B"},
        {9999, 4, "9999"},
        {10'000, 4, "10.0K"},
        {999'999, 4, "999.9K"},
        {1'000'000, 4, "1.0M"},
        {2 * kMax, 4, "4.2B"}, // twice a payout
        {99'999, 5, "99999"},
        {123'456, 5, "123.4K"},
        {-12'345'678, 7, "-12.3M"},
        {-42, 7, "-42"},
        {kMin, 7, "-2.1B"},
        {500, 2, "500"}, // below a thousand there is no unit to write it in
    };
    for (const Case& c : cases)
        EXPECT_EQ(quorbel::shortNumber(c.value, c.fullDigits), c.text)
            << c.value << " in " << c.fullDigits << " digits";
}

} // namespace
