// The two reminders scheduled by the main menu: exact texts and times, and a menu entered
// again replaces the pair instead of adding another.
#include <chrono>

#include <gtest/gtest.h>

#include "engine/services/notifications.hpp"
#include "game/menus/MobieNotif.hpp"
#include "platform/headless/headless_presenter.hpp"
#include "support/menu_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using testing_support::MenuFixture;

// The tests hand the service a clock that reads the member now, so they move time by changing that
// member, with no real waiting.
class MenuReminders : public MenuFixture {
public:
    engine::Notifications& notifications() { return engine().system<engine::Notifications>(); }
    // Keeps the order of the pending list, in which the tests expect the earlier reminder first,
    // and leaves out reminders on other channels.
    std::vector<engine::ScheduledReminder> ours() {
        std::vector<engine::ScheduledReminder> out;
        for (const auto& r : notifications().pending())
            if (r.reminder.channelId == "channel_id") out.push_back(r);
        return out;
    }
    // A fixed start makes the fire times exact values that can be compared for equality.
    engine::WallTime now = engine::WallTime(1'800'000'000'000ms);
};

TEST_F(MenuReminders, TheMenuSchedulesTheTwoRemindersOnTheGamesChannel) {
    // Set before the menu opens, because the menu takes the fire times from this clock as it
    // starts.
    notifications().setClock([this] { return now; });
    open("Splash");
    open("MainMenu");
    const engine::NotificationChannel* channel = notifications().channel("channel_id");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->name, "Notification Channel");
    EXPECT_EQ(channel->description, "Remider notifications");
    EXPECT_EQ(channel->importance, engine::NotificationImportance::Default);
    const auto pending = ours();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].reminder.title, "Quorbel now");
    EXPECT_EQ(pending[0].reminder.text, "Enjoy time with us! ");
    EXPECT_EQ(pending[0].reminder.fireTime, now + 360min);
    EXPECT_EQ(pending[1].reminder.title, "Hi. Me!Quorbel again.We miss you!");
    EXPECT_EQ(pending[1].reminder.text, "Enjoy time with us ");
    EXPECT_EQ(pending[1].reminder.fireTime, now + 1000min);
}

TEST_F(MenuReminders, EnteringTheMenuAgainReplacesThePairThatHasNotFired) {
    notifications().setClock([this] { return now; });
    // Someone else's reminder on a channel of its own is left alone.
    notifications().registerChannel({"other", "Other", "", engine::NotificationImportance::Low});
    notifications().schedule({"Other", "text", now + 48h, "other", ""});
    open("Splash");
    for (int entry = 0; entry < 3; ++entry) {
        open("MainMenu");
        open("LevelSelect");
        now += 10min;
    }
    now -= 10min;
    const auto pending = ours();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].reminder.fireTime, now + 360min) << "the latest pair";
    EXPECT_EQ(pending[1].reminder.fireTime, now + 1000min);
    EXPECT_EQ(notifications().pending().size(), 3u);

    // Once the first reminder has fired, a new entry schedules a fresh pair and the
    // fired one is gone for good.
    now += 361min;
    step();
    ASSERT_EQ(engine::headlessPresenter(notifications())->presented().size(), 1u);
    open("MainMenu");
    EXPECT_EQ(ours().size(), 2u);
    EXPECT_EQ(engine::headlessPresenter(notifications())->presented().size(), 1u);
}

// The clock moves 1 ms with each reading. With a single shared reading the two would be exactly
// 1000 - 360 = 640 minutes apart; anything above that proves a second one. The upper limit leaves
// room for other readings in between.
TEST_F(MenuReminders, EachReminderReadsTheClockItself) {
    int readings = 0;
    notifications().setClock([&] { return now + std::chrono::milliseconds(readings++); });
    open("Splash");
    open("MainMenu");
    const auto pending = ours();
    ASSERT_EQ(pending.size(), 2u);
    const auto apart = pending[1].reminder.fireTime - pending[0].reminder.fireTime;
    EXPECT_GT(apart, std::chrono::milliseconds(640min));
    EXPECT_LT(apart, std::chrono::milliseconds(640min) + 1s);
}

} // namespace
