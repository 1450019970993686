// `quorbel reminders`: what it prints, and that it changes nothing.
#include <chrono>
#include <cstdint>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "app/reminders_command.hpp"
#include "support/game_harness.hpp"
#include "support/temp_folder.hpp"

namespace quorbel::app {
namespace {

using namespace std::chrono_literals;

// 2027-01-15 08:00:00 UTC
const engine::WallTime now{std::chrono::sys_days{std::chrono::year{2027} / 1 / 15} + 8h};

// The helpers write notifications.json by hand and print it with a fixed now, so the expected
// dates and waiting times do not depend on the day the tests run.
class Reminders : public ::testing::Test {
protected:
    testing_support::TempFolder data;
    std::string print(int expectedStatus = 0) {
        std::ostringstream out;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a string.
        EXPECT_EQ(printReminders(data.path(), out, now), expectedStatus);
        return out.str();
    }
    void file(const std::string& content) {
        testing_support::writeBytes(data.path() / "notifications.json", content);
    }
    // title is pasted into the JSON as it is, so a caller escapes quotes itself. The time is
    // written as its count of milliseconds; now itself is 1800000000000.
    static std::string reminder(int id, const std::string& title, engine::WallTime at) {
        return R"({"id": )" + std::to_string(id) + R"(, "title": ")" + title +
               R"(", "text": "Enjoy time with us! ", "channel": "channel_id", "group": "reminders",)"
               R"( "fireAtMs": )" +
               std::to_string(at.time_since_epoch().count()) + "}";
    }
    static std::string withReminders(const std::string& list) {
        return R"({"format": "quorbel-notifications", "version": 1, "nextId": 9,
                  "channels": [{"id": "channel_id", "name": "Notification Channel",
                                "description": "Remider notifications", "importance": 3}],
                  "reminders": [)" +
               list + "]}";
    }
};

TEST_F(Reminders, NothingScheduledYet) {
    const std::string out = print();
    EXPECT_NE(out.find("Pending reminders: none scheduled yet"), std::string::npos) << out;
    EXPECT_TRUE(testing_support::snapshot(data.path()).empty()) << "no file is made";
}

// The file lists 7, 3 and 2, but the output must go by time. From 08:00, 360 minutes give 14:00
// and 6 h 0 min; 1000 minutes give 00:40 the next day and 16 h 40 min. Number 2 lies 5 minutes
// back, so it is counted as due and not listed.
TEST_F(Reminders, PrintsThePendingOnesByFireTimeAndCountsTheDueOnesApart) {
    file(withReminders(reminder(7, "Hi. Me!Quorbel again.We miss you!", now + 1000min) + ", " +
                       reminder(3, "Quorbel \\\"now\\\"", now + 360min) + ", " +
                       reminder(2, "Old", now - 5min)));
    const std::string out = print();
    EXPECT_NE(out.find("Pending reminders: 2\n"), std::string::npos) << out;
    // The quotes inside the title come back escaped, and the trailing space of the text is kept
    // inside its quotes.
    const auto first = out.find(
        "  #3  2027-01-15 14:00:00 UTC  in 6 h 0 min  channel_id  \"Quorbel \\\"now\\\"\"  "
        "\"Enjoy time with us! \"\n");
    const auto second = out.find("  #7  2027-01-16 00:40:00 UTC  in 16 h 40 min  channel_id  "
                                 "\"Hi. Me!Quorbel again.We miss you!\"");
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_NE(second, std::string::npos) << out;
    EXPECT_LT(first, second);
    EXPECT_EQ(out.find("\"Old\""), std::string::npos) << out;
    EXPECT_NE(out.find("Due, shown at the next start: 1\n"), std::string::npos) << out;
}

TEST_F(Reminders, TextsOfTheFileReachTheTerminalWithoutControlCharacters) {
    file(R"({"format": "quorbel-notifications", "version": 1, "nextId": 9,
             "channels": [{"id": "c\u001b[2J", "name": "n", "description": "d", "importance": 3}],
             "reminders": [{"id": 1, "title": "t\r\u001b]0;x\u0007", "text": "\u009b1m",
                            "channel": "c\u001b[2J", "group": "", "fireAtMs": )" +
         std::to_string((now + 60min).time_since_epoch().count()) + "}]}");
    const std::string out = print();
    EXPECT_EQ(out.find_first_of("\x1b\r\x07"), std::string::npos) << out;
    EXPECT_NE(out.find(R"(  c\x1b[2J  "t\r\x1b]0;x\x07"  "\u009b1m")"), std::string::npos) << out;
}

TEST_F(Reminders, TheReasonADamagedFileIsUnreadableShowsItsBytesAsEscapes) {
    // The key is never closed, so parsing fails; here the control bytes stand raw in the file.
    file("{\"format\": \"quorbel-notifications\", \"version\": 1, \"x\x7f\x1b]0;x\x07");
    const std::string out = print(1);
    EXPECT_EQ(out.find_first_of("\x7f\x1b\x07"), std::string::npos) << out;
    EXPECT_NE(out.find("Pending reminders: unreadable (not valid JSON"), std::string::npos) << out;
}

TEST_F(Reminders, ADamagedFileIsReportedAndLeftAsItIs) {
    // Broken syntax, a number too large for a double, a foreign format name, and reminders with
    // fields of the wrong type must all end in status 1.
    const std::string damaged[] = {
        "{broken",
        R"({"format": "quorbel-notifications", "version": 1, "reminders": [], "nextId": 1e400})",
        R"({"format": "something-else", "version": 1, "reminders": []})",
        withReminders(R"({"id": 1, "title": 5})"),
        withReminders(R"({"id": "one", "title": "a", "text": "b", "channel": "c", "fireAtMs": 1})"),
        // A time too far off to be written as a date, or to count the minutes until.
        withReminders(reminder(
            1, "far",
            engine::WallTime(std::chrono::milliseconds(std::numeric_limits<std::int64_t>::max())))),
    };
    for (const std::string& content : damaged) {
        file(content);
        // Taken after the write and compared after the print, so a repair or rewrite of the file
        // would fail.
        const auto before = testing_support::snapshot(data.path());
        const std::string out = print(1);
        EXPECT_NE(out.find("Pending reminders: unreadable ("), std::string::npos) << out;
        EXPECT_EQ(testing_support::snapshot(data.path()), before);
    }
}

TEST(RemindersOfTheGame, WhatTheNotificationLayerWroteIsListed) {
    testing_support::GameHarness game;
    auto& notifications = game.engine().system<engine::Notifications>();
    notifications.setClock([] { return now; });
    notifications.registerChannel({"channel_id", "Notification Channel", "Remider notifications",
                                   engine::NotificationImportance::Default});
    notifications.schedule(
        {"Quorbel now", "Enjoy time with us! ", now + 360min, "channel_id", "reminders"});
    // The reminder must be on disk before printReminders, which is handed the folder and not the
    // notification system.
    ASSERT_TRUE(notifications.flush());
    std::ostringstream out;
    EXPECT_EQ(printReminders(game.dataDir(), out, now), 0);
    EXPECT_NE(out.str().find("Pending reminders: 1\n  #1  2027-01-15 14:00:00 UTC  in 6 h 0 min"),
              std::string::npos)
        << out.str();
}

} // namespace
} // namespace quorbel::app
