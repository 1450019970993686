#pragma once
// The daily puzzle's calendar and what the player did on each day of it, in the
// preferences: one string a month, so that years of play stay a few hundred keys.
//
// The day's seed is a pure function of its date (no clock, no device, no network), so
// every player gets the same pieces on the same date:
//   seed = splitmix64(YYYYMMDD), the date written as the integer year*10000+month*100+day,
// splitmix64(x): z = x + 0x9E3779B97F4A7C15; z = (z ^ z>>30) * 0xBF58476D1CE4E5B9;
// z = (z ^ z>>27) * 0x94D049BB133111EB; z ^ z>>31 (64-bit unsigned arithmetic).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/prefs.hpp"

namespace quorbel::daily {

struct Date {
    int year = 2026;
    int month = 1; ///< 1 to 12
    int day = 1;   ///< 1 to the month's length
    friend auto operator<=>(const Date&, const Date&) = default;
};

/// "2027-01-04"; nothing for a text that is not a real date of the years 1 to 9999.
[[nodiscard]] std::optional<Date> parseDate(std::string_view text);
[[nodiscard]] std::string formatDate(const Date& date);
[[nodiscard]] int daysInMonth(int year, int month);
/// The date that many days later (earlier for a negative count).
[[nodiscard]] Date addDays(const Date& date, int days);
/// 0 for Monday to 6 for Sunday.
[[nodiscard]] int weekday(const Date& date);
/// The first day of the month before.
[[nodiscard]] Date previousMonth(const Date& date);

[[nodiscard]] std::uint64_t seedOf(const Date& date);

/// A day played: the score of its first finished try (the day's score) and the best of
/// all its tries.
struct DayResult {
    std::int32_t first = 0;
    std::int32_t best = 0;
    friend bool operator==(const DayResult&, const DayResult&) = default;
};

/// The month's days played, by day of the month. A damaged entry is left out.
[[nodiscard]] std::map<int, DayResult> monthResults(const engine::Preferences& prefs, int year,
                                                    int month);
[[nodiscard]] std::optional<DayResult> resultOf(const engine::Preferences& prefs, const Date& date);
/// A finished try on that date: the first one sets the day's score, every one may raise
/// its best. Returns the day's result as now kept.
DayResult recordTry(engine::Preferences& prefs, const Date& date, std::int32_t score);
/// Consecutive days played up to today; today not yet played does not break it.
[[nodiscard]] int streak(const engine::Preferences& prefs, const Date& today);
/// The longest run of consecutive days ever played (0 when none was).
[[nodiscard]] int bestStreak(const engine::Preferences& prefs);

} // namespace quorbel::daily
