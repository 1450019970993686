// The daily puzzle's dates, seeds and month records, without a scene.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/storage/prefs.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/menus/DailyRecord.hpp"

namespace quorbel::daily {
namespace {

class DailyRecord : public ::testing::Test {
protected:
    engine::Log log;
    engine::Preferences prefs{"never-written/preferences.json", log};
};

TEST(DailyDates, ReadsRealDatesOnly) {
    struct Case {
        const char* text;
        std::optional<Date> date;
    };
    const Case cases[] = {{"2027-01-04", Date{2027, 1, 4}},
                          {"2028-02-29", Date{2028, 2, 29}},
                          {"2000-02-29", Date{2000, 2, 29}},
                          {"1900-02-29", std::nullopt},
                          {"2027-02-29", std::nullopt},
                          {"2027-13-01", std::nullopt},
                          {"2027-00-10", std::nullopt},
                          {"2027-04-31", std::nullopt},
                          {"2027-1-04", std::nullopt},
                          {"27-01-04", std::nullopt},
                          {"2027-01-04x", std::nullopt},
                          {"+027-01-04", std::nullopt},
                          {"", std::nullopt},
                          {"0000-01-01", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDate(c.text), c.date);
        if (c.date) {
            EXPECT_EQ(formatDate(*c.date), c.text);
        }
    }
}

TEST(DailyDates, CountsDaysAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(addDays({2027, 1, 31}, 1), (Date{2027, 2, 1}));
    EXPECT_EQ(addDays({2027, 3, 1}, -1), (Date{2027, 2, 28}));
    EXPECT_EQ(addDays({2028, 3, 1}, -1), (Date{2028, 2, 29}));
    EXPECT_EQ(addDays({2026, 12, 31}, 1), (Date{2027, 1, 1}));
    EXPECT_EQ(addDays({2027, 1, 4}, 365), (Date{2028, 1, 4}));
    EXPECT_EQ(weekday({2027, 1, 4}), 0);   // a Monday
    EXPECT_EQ(weekday({2027, 1, 1}), 4);   // a Friday
    EXPECT_EQ(weekday({1969, 12, 31}), 2); // before 1970 too
    EXPECT_EQ(previousMonth({2027, 1, 15}), (Date{2026, 12, 1}));
}

TEST(DailyDates, TheSeedIsTheDocumentedFormulaOfTheDateAlone) {
    // splitmix64 of YYYYMMDD, worked out apart from the game.
    EXPECT_EQ(seedOf({2027, 1, 4}), 0x12b837fc92d71a74ULL);
    EXPECT_EQ(seedOf({2026, 1, 1}), 0xf2acd20ec0fad03aULL);
    EXPECT_NE(seedOf({2027, 1, 4}), seedOf({2027, 1, 5}));
}

TEST_F(DailyRecord, KeepsTheFirstScoreOfADayAndTheBestOfItsTries) {
    EXPECT_FALSE(resultOf(prefs, {2027, 1, 4}));
    EXPECT_EQ(recordTry(prefs, {2027, 1, 4}, 300), (DayResult{300, 300}));
    EXPECT_EQ(recordTry(prefs, {2027, 1, 4}, 500), (DayResult{300, 500}));
    EXPECT_EQ(recordTry(prefs, {2027, 1, 4}, 100), (DayResult{300, 500}));
    recordTry(prefs, {2027, 1, 12}, 40);
    EXPECT_EQ(prefs.getString(keys::dailyMonthKey(2027, 1)), "4=300/500,12=40/40");
    EXPECT_EQ(keys::dailyMonthKey(2027, 1), "Daily_202701");
    EXPECT_EQ(resultOf(prefs, {2027, 1, 12}), (DayResult{40, 40}));
}

TEST_F(DailyRecord, ADamagedEntryOfAMonthIsLeftOutAndTheOthersRead) {
    prefs.setString(keys::dailyMonthKey(2027, 2),
                    "1=10/20,x=5/5,30=1/1,2=-4/3,3=9999999999/1,4=7,5=8/6,,6=2/2");
    const auto days = monthResults(prefs, 2027, 2);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days.at(1), (DayResult{10, 20}));
    EXPECT_EQ(days.at(5), (DayResult{8, 8})) << "a best below the first is the first";
    EXPECT_EQ(days.at(6), (DayResult{2, 2}));
}

TEST_F(DailyRecord, TheStreakCountsConsecutiveDaysAcrossMonthsAndYears) {
    for (const Date d : {Date{2026, 12, 30}, Date{2026, 12, 31}, Date{2027, 1, 1}})
        recordTry(prefs, d, 10);
    EXPECT_EQ(streak(prefs, {2027, 1, 1}), 3);
    EXPECT_EQ(streak(prefs, {2027, 1, 2}), 3) << "today not played yet";
    EXPECT_EQ(streak(prefs, {2027, 1, 3}), 0) << "a day missed";
    EXPECT_EQ(streak(prefs, {2026, 12, 30}), 1);
    EXPECT_EQ(streak(prefs, {2026, 12, 29}), 0);
}

TEST_F(DailyRecord, TheBestStreakIsTheLongestRunEverPlayedAcrossMonthsAndYears) {
    EXPECT_EQ(bestStreak(prefs), 0) << "no day played";
    for (const Date d : {Date{2026, 11, 2}, Date{2026, 11, 3}, Date{2026, 12, 30},
                         Date{2026, 12, 31}, Date{2027, 1, 1}, Date{2027, 1, 2}, Date{2027, 1, 9}})
        recordTry(prefs, d, 10);
    // A key that only looks like a month's is no month.
    prefs.setString(std::string(keys::kDailyMonthPrefix) + "2027", "10=5/5,11=5/5,12=5/5");
    EXPECT_EQ(bestStreak(prefs), 4) << "30 December to 2 January";
    EXPECT_EQ(streak(prefs, {2027, 1, 9}), 1) << "the current streak is its own";
}

} // namespace
} // namespace quorbel::daily
