#include "game/menus/DailyRecord.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "game/keys/stored_keys.hpp"

namespace quorbel::daily {

namespace {

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long long daysFromCivil(const Date& d) {
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (d.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

Date civilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::optional<int> digits(std::string_view text) {
    int value = 0;
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A month's record: "day=first/best" entries joined by ',', in day order.
std::string serialize(const std::map<int, DayResult>& days) {
    std::string out;
    for (const auto& [day, r] : days) {
        if (!out.empty()) out += ',';
        out += std::to_string(day) + '=' + std::to_string(r.first) + '/' + std::to_string(r.best);
    }
    return out;
}

} // namespace

std::optional<Date> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = digits(text.substr(0, 4));
    const auto m = digits(text.substr(5, 2));
    const auto d = digits(text.substr(8, 2));
    if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1 || *d > daysInMonth(*y, *m))
        return std::nullopt;
    return Date{*y, *m, *d};
}

std::string formatDate(const Date& date) {
    std::string year = std::to_string(date.year);
    year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
    return year + '-' + twoDigits(date.month) + '-' + twoDigits(date.day);
}

int daysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && leapYear(year) ? 29 : lengths[month - 1];
}

Date addDays(const Date& date, int days) {
    return civilFromDays(daysFromCivil(date) + days);
}

int weekday(const Date& date) {
    // 1970-01-01 was a Thursday (3 counting from Monday).
    const long long w = (daysFromCivil(date) + 3) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

Date previousMonth(const Date& date) {
    return date.month == 1 ? Date{date.year - 1, 12, 1} : Date{date.year, date.month - 1, 1};
}

std::uint64_t seedOf(const Date& date) {
    std::uint64_t z = static_cast<std::uint64_t>(date.year) * 10000u +
                      static_cast<std::uint64_t>(date.month) * 100u +
                      static_cast<std::uint64_t>(date.day);
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::map<int, DayResult> monthResults(const engine::Preferences& prefs, int year, int month) {
    std::map<int, DayResult> days;
    const std::string text = prefs.getString(keys::dailyMonthKey(year, month), "");
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        const std::size_t eq = entry.find('=');
        const std::size_t slash = entry.find('/');
        if (eq == std::string_view::npos || slash == std::string_view::npos || slash < eq) continue;
        const auto day = digits(entry.substr(0, eq));
        const auto first = digits(entry.substr(eq + 1, slash - eq - 1));
        const auto best = digits(entry.substr(slash + 1));
        if (!day || !first || !best || *day < 1 || *day > daysInMonth(year, month)) continue;
        days[*day] = {*first, std::max(*first, *best)};
    }
    return days;
}

std::optional<DayResult> resultOf(const engine::Preferences& prefs, const Date& date) {
    const auto days = monthResults(prefs, date.year, date.month);
    const auto it = days.find(date.day);
    if (it == days.end()) return std::nullopt;
    return it->second;
}

DayResult recordTry(engine::Preferences& prefs, const Date& date, std::int32_t score) {
    score = std::max(score, 0);
    auto days = monthResults(prefs, date.year, date.month);
    const auto it = days.find(date.day);
    DayResult kept = it == days.end()
                         ? DayResult{score, score}
                         : DayResult{it->second.first, std::max(it->second.best, score)};
    days[date.day] = kept;
    prefs.setString(keys::dailyMonthKey(date.year, date.month), serialize(days));
    return kept;
}

int streak(const engine::Preferences& prefs, const Date& today) {
    Date loaded{0, 0, 0};
    std::map<int, DayResult> month;
    const auto played = [&](const Date& d) {
        if (d.year != loaded.year || d.month != loaded.month) {
            month = monthResults(prefs, d.year, d.month);
            loaded = d;
        }
        return month.contains(d.day);
    };
    Date day = played(today) ? today : addDays(today, -1);
    int count = 0;
    for (; played(day); day = addDays(day, -1))
        ++count;
    return count;
}

int bestStreak(const engine::Preferences& prefs) {
    // The month keys sort by their year and month ("Daily_202612" before "Daily_202701"),
    // so the days come in order across the months.
    int best = 0, run = 0;
    std::optional<Date> last;
    for (const auto& [key, value] : prefs.entries()) {
        if (!key.starts_with(keys::kDailyMonthPrefix)) continue;
        const std::string_view rest = std::string_view(key).substr(keys::kDailyMonthPrefix.size());
        const auto yearMonth = rest.size() == 6 ? digits(rest) : std::nullopt;
        if (!yearMonth) continue;
        const int year = *yearMonth / 100, month = *yearMonth % 100;
        if (month < 1 || month > 12 || year < 1) continue;
        for (const auto& [day, result] : monthResults(prefs, year, month)) {
            const Date date{year, month, day};
            run = last && addDays(*last, 1) == date ? run + 1 : 1;
            best = std::max(best, run);
            last = date;
        }
    }
    return best;
}

} // namespace quorbel::daily
