// Local notifications: reminders kept across runs of the game, fired once when due, replaced
// by group, a damaged file kept aside, and the presenters that show a fired reminder.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/notifications.hpp"
#include "platform/desktop/desktop_presenter.hpp"
#include "platform/headless/headless_presenter.hpp"
#include "support/engine_fixture.hpp"
#include "support/fake_children.hpp"

namespace {

using engine::NotificationImportance;
using engine::ReminderId;
using engine::ScheduledReminder;
using engine::WallTime;
using testing_support::EngineFixture;
using testing_support::FakeChildren;
using Strings = std::vector<std::string>;
using std::chrono::minutes;

const WallTime start{std::chrono::milliseconds(1'798'000'000'123)};

const engine::NotificationChannel gameChannel{
    "channel_id", "Notification Channel", "Remider notifications", NotificationImportance::Default};

class NotificationLayer : public EngineFixture {
public:
    /// The layer, on the test's clock.
    engine::Notifications& notes() {
        auto& layer = engine().system<engine::Notifications>();
        if (!clockSet_) {
            layer.setClock([this] { return now; });
            clockSet_ = true;
        }
        return layer;
    }
    /// Frames with the layer made first, as the game's start-up makes it.
    void run(int frames = 1) {
        notes();
        step(frames);
    }
    void restart() {
        runner_.reset();
        engine_.reset();
        clockSet_ = false;
    }
    /// Titles handed to the presenter so far.
    Strings presented() {
        Strings titles;
        for (const auto& r : engine::headlessPresenter(notes())->presented())
            titles.push_back(r.reminder.title);
        return titles;
    }
    Strings pendingTitles() {
        Strings titles;
        for (const auto& r : notes().pending())
            titles.push_back(r.reminder.title);
        return titles;
    }
    ReminderId schedule(const std::string& title, int afterMinutes, std::string group = "") {
        return notes().schedule({title, title + " text", now + minutes(afterMinutes),
                                 gameChannel.id, std::move(group)});
    }
    std::filesystem::path file() { return data_.path() / "data" / "notifications.json"; }
    void writeFile(std::string_view bytes) {
        std::filesystem::create_directories(file().parent_path());
        testing_support::writeBytes(file(), bytes);
    }

    WallTime now = start;

private:
    bool clockSet_ = false;
};

// --- Scheduling and listing -------------------------------------------------------------

TEST_F(NotificationLayer, PendingListsTheRemindersNotDueByFireTime) {
    notes().registerChannel(gameChannel);
    const ReminderId late = schedule("late", 1000);
    const ReminderId soon = schedule("soon", 360, "menu");
    const ReminderId past = schedule("past", -1);
    EXPECT_NE(late, engine::noReminder);
    EXPECT_NE(soon, late);
    EXPECT_NE(past, soon);

    const auto pending = notes().pending();
    ASSERT_EQ(pending.size(), 2u); // "past" is due, not pending
    EXPECT_EQ(pending[0],
              (ScheduledReminder{
                  soon, {"soon", "soon text", start + minutes(360), "channel_id", "menu"}}));
    EXPECT_EQ(pending[1].id, late);
    now += minutes(500);
    EXPECT_EQ(pendingTitles(), Strings{"late"});
}

TEST_F(NotificationLayer, AReminderOnAnUnknownChannelIsRefused) {
    EXPECT_EQ(schedule("lost", 10), engine::noReminder);
    EXPECT_NE(errors().find("no channel \"channel_id\""), std::string::npos) << errors();
    EXPECT_TRUE(notes().pending().empty());
}

TEST_F(NotificationLayer, OnlyFireTimesFrom1970To9999AreScheduled) {
    using std::chrono::milliseconds;
    struct Case {
        WallTime fireTime;
        bool scheduled;
    };
    const Case cases[] = {
        {engine::earliestFireTime - milliseconds(1), false},
        {engine::earliestFireTime, true},
        {engine::latestFireTime, true},
        {engine::latestFireTime + milliseconds(1), false},
        {WallTime(milliseconds(std::numeric_limits<std::int64_t>::max())), false},
    };
    notes().registerChannel(gameChannel);
    for (const Case& c : cases) {
        const ReminderId id = notes().schedule({"t", "x", c.fireTime, gameChannel.id, ""});
        EXPECT_EQ(id != engine::noReminder, c.scheduled) << c.fireTime.time_since_epoch().count();
    }
    EXPECT_NE(errors().find("fires outside the years 1970 to 9999"), std::string::npos) << errors();
    // What was scheduled is written and read again as it was.
    run();
    restart();
    EXPECT_EQ(notes().pending().size(), 1u); // the earliest one fired in that frame
}

TEST_F(NotificationLayer, TheLargestIdIsNeverHandedOut) {
    constexpr ReminderId largest = std::numeric_limits<ReminderId>::max();
    writeFile(R"({"format": "quorbel-notifications", "version": 1, "nextId": )" +
              std::to_string(largest - 1) +
              R"(, "channels": [{"id": "channel_id", "name": "n", "description": "d",)"
              R"( "importance": 3}], "reminders": []})");
    EXPECT_EQ(schedule("last", 10), largest - 1);
    EXPECT_EQ(schedule("one too many", 10), engine::noReminder);
    EXPECT_NE(errors().find("the reminder ids are used up"), std::string::npos) << errors();
    run();
    restart();
    EXPECT_EQ(pendingTitles(), Strings{"last"});
    EXPECT_EQ(errors(), "");
}

TEST_F(NotificationLayer, RegisteringAChannelAgainUpdatesIt) {
    notes().registerChannel(gameChannel);
    run();
    notes().registerChannel(gameChannel);
    EXPECT_FALSE(notes().dirty()); // the same values: nothing to write
    auto renamed = gameChannel;
    renamed.name = "Reminders";
    notes().registerChannel(renamed);
    restart();
    ASSERT_EQ(notes().channels().size(), 1u);
    EXPECT_EQ(notes().channels()[0], renamed);
}

// --- Across runs ------------------------------------------------------------------------

TEST_F(NotificationLayer, RemindersAndChannelsSurviveARestart) {
    notes().registerChannel(gameChannel);
    schedule("Quorbel now", 360);
    schedule("Hi again", 1000, "menu");
    const auto before = notes().pending();
    restart();
    EXPECT_EQ(notes().pending(), before);
    EXPECT_EQ(notes().channels(), std::vector<engine::NotificationChannel>{gameChannel});
    // Ids go on from where the last run stopped.
    EXPECT_GT(schedule("third", 5), before.back().id);
    EXPECT_EQ(errors(), "");
}

TEST_F(NotificationLayer, ADueReminderFiresOnceEvenAcrossRestarts) {
    notes().registerChannel(gameChannel);
    schedule("first", 10);
    schedule("second", 20);
    run();
    EXPECT_TRUE(presented().empty());

    restart();
    now += minutes(15); // "first" came due while the game was closed
    run();
    EXPECT_EQ(presented(), Strings{"first"});
    run(3);
    EXPECT_EQ(presented(), Strings{"first"});

    restart();
    run();
    EXPECT_TRUE(presented().empty());
    EXPECT_EQ(pendingTitles(), Strings{"second"});
    now += minutes(10);
    run();
    EXPECT_EQ(presented(), Strings{"second"});

    restart();
    run();
    EXPECT_TRUE(presented().empty());
    EXPECT_TRUE(notes().pending().empty());
}

TEST_F(NotificationLayer, RemindersDueTogetherFireInFireTimeOrder) {
    notes().registerChannel(gameChannel);
    schedule("b", 20);
    schedule("a", 10);
    schedule("c", 30);
    now += minutes(25);
    EXPECT_EQ(notes().fireDue(), 2u);
    EXPECT_EQ(presented(), (Strings{"a", "b"}));
    EXPECT_EQ(notes().fireDue(), 0u);
}

TEST_F(NotificationLayer, AChannelOfImportanceNoneShowsNothingButUsesItsRemindersUp) {
    auto silent = gameChannel;
    silent.importance = NotificationImportance::None;
    notes().registerChannel(silent);
    schedule("hidden", 1);
    now += minutes(2);
    run(2);
    EXPECT_TRUE(presented().empty());
    EXPECT_TRUE(notes().pending().empty());
    restart();
    run();
    EXPECT_TRUE(presented().empty());
}

// --- Cancelling -------------------------------------------------------------------------

TEST_F(NotificationLayer, CancelOneAndCancelAllStickAcrossARestart) {
    notes().registerChannel(gameChannel);
    const ReminderId a = schedule("a", 10);
    schedule("b", 20);
    EXPECT_TRUE(notes().cancel(a));
    EXPECT_FALSE(notes().cancel(a));
    EXPECT_FALSE(notes().cancel(12345));
    EXPECT_EQ(pendingTitles(), Strings{"b"});
    restart();
    EXPECT_EQ(pendingTitles(), Strings{"b"});
    notes().cancelAll();
    restart();
    now += minutes(60);
    run();
    EXPECT_TRUE(notes().pending().empty());
    EXPECT_TRUE(presented().empty());
}

TEST_F(NotificationLayer, EveryMenuStartReplacesTheRemindersItScheduledBefore) {
    notes().registerChannel(gameChannel);
    schedule("ungrouped", 2000);
    schedule("other group", 2000, "daily");
    std::vector<std::size_t> cancelled;
    ReminderId lastFirst = 0;
    for (int menuStart = 0; menuStart < 3; ++menuStart) {
        cancelled.push_back(notes().cancelGroup("menu"));
        lastFirst = schedule("Quorbel now", 360, "menu");
        schedule("We miss you", 1000, "menu");
        run();
        restart(); // the game ends between menu starts
        now += minutes(1);
    }
    EXPECT_EQ(cancelled, (std::vector<std::size_t>{0, 2, 2}));
    EXPECT_EQ(pendingTitles(), (Strings{"Quorbel now", "We miss you", "ungrouped", "other group"}));
    EXPECT_EQ(notes().pending().front().id, lastFirst);
    EXPECT_EQ(notes().cancelGroup(""), 0u);
}

TEST_F(NotificationLayer, ReplacingAGroupStillDeliversItsReminderThatIsAlreadyDue) {
    notes().registerChannel(gameChannel);
    schedule("due", 5, "menu");
    schedule("later", 50, "menu");
    now += minutes(10); // due, but no frame has run since
    EXPECT_EQ(notes().cancelGroup("menu"), 1u);
    run();
    EXPECT_EQ(presented(), Strings{"due"});
}

// --- The file ---------------------------------------------------------------------------

TEST_F(NotificationLayer, TheFileIsWrittenAtTheEndOfTheFrameThatChangedSomething) {
    notes().registerChannel(gameChannel);
    schedule("a", 10);
    EXPECT_FALSE(std::filesystem::exists(file()));
    run();
    EXPECT_FALSE(notes().dirty());
    EXPECT_EQ(testing_support::readBytes(file()), notes().serialize());
}

struct DamagedCase {
    const char* name;
    std::string content;
};

#define NOTES_HEAD                                                                                 \
    R"({"format": "quorbel-notifications", "version": 1, "nextId": 5, "channels": )"               \
    R"([{"id": "channel_id", "name": "n", "description": "d", "importance": 3}], )"

class DamagedNotificationsFile : public NotificationLayer,
                                 public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedNotificationsFile, IsKeptAsideAndTheLayerStartsEmpty) {
    writeFile(GetParam().content);
    EXPECT_TRUE(notes().pending().empty());
    EXPECT_TRUE(notes().channels().empty());
    EXPECT_NE(errors().find("notifications: file"), std::string::npos) << errors();
    EXPECT_NE(errors().find("is damaged"), std::string::npos) << errors();
    const auto kept = data_.path() / "data" / "notifications.json.damaged-1";
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(testing_support::readBytes(kept), GetParam().content);

    // The game goes on and a fresh file replaces the damaged one.
    notes().registerChannel(gameChannel);
    schedule("fresh", 10);
    restart();
    EXPECT_EQ(pendingTitles(), Strings{"fresh"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedNotificationsFile,
    ::testing::Values(
        DamagedCase{"Garbage", "\x01\x02 not json"}, DamagedCase{"Truncated", NOTES_HEAD},
        // A number beyond a double is an error of its own kind in the JSON reader.
        DamagedCase{"NumberBeyondADouble",
                    R"({"format": "quorbel-notifications", "version": 1, "nextId": 1e400})"},
        DamagedCase{"OtherFormat", R"({"format": "quorbel-preferences", "version": 1})"},
        DamagedCase{"LaterVersion", R"({"format": "quorbel-notifications", "version": 2})"},
        DamagedCase{"UnknownChannel",
                    NOTES_HEAD R"("reminders": [{"id": 1, "title": "t", "text": "x",)"
                               R"( "channel": "gone", "group": "", "fireAtMs": 5}]})"},
        DamagedCase{"TwoRemindersOneId",
                    NOTES_HEAD R"("reminders": [)"
                               R"({"id": 1, "title": "t", "text": "x", "channel": "channel_id",)"
                               R"( "group": "", "fireAtMs": 5},)"
                               R"({"id": 1, "title": "u", "text": "x", "channel": "channel_id",)"
                               R"( "group": "", "fireAtMs": 6}]})"},
        DamagedCase{"FireTimeAsText",
                    NOTES_HEAD R"("reminders": [{"id": 1, "title": "t", "text": "x",)"
                               R"( "channel": "channel_id", "group": "", "fireAtMs": "soon"}]})"},
        // No id would be left for the next reminder.
        DamagedCase{"LargestId",
                    NOTES_HEAD R"("reminders": [{"id": 9223372036854775807, "title": "t",)"
                               R"( "text": "x", "channel": "channel_id", "group": "",)"
                               R"( "fireAtMs": 5}]})"},
        DamagedCase{"FireTimeAfter9999",
                    NOTES_HEAD R"("reminders": [{"id": 1, "title": "t", "text": "x",)"
                               R"( "channel": "channel_id", "group": "",)"
                               R"( "fireAtMs": 253402300800000}]})"},
        DamagedCase{"FireTimeBefore1970",
                    NOTES_HEAD R"("reminders": [{"id": 1, "title": "t", "text": "x",)"
                               R"( "channel": "channel_id", "group": "", "fireAtMs": -1}]})"},
        DamagedCase{"ImportanceOutOfRange",
                    R"({"format": "quorbel-notifications", "version": 1, "nextId": 1,)"
                    R"( "channels": [{"id": "c", "name": "n", "description": "d",)"
                    R"( "importance": 9}], "reminders": []})"},
        DamagedCase{"TooLarge", std::string(engine::Notifications::maxFileBytes + 1, ' ')}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(NotificationLayer, AFileWrittenByHandIsRead) {
    writeFile(NOTES_HEAD
              R"("reminders": [{"id": 3, "title": "t", "text": "x",)"
              R"( "channel": "channel_id", "group": "menu", "fireAtMs": 1798000600000}]})");
    const auto pending = notes().pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 3);
    EXPECT_EQ(pending[0].reminder.fireTime, WallTime(std::chrono::milliseconds(1798000600000)));
    EXPECT_EQ(schedule("next", 10), 5); // nextId from the file
    EXPECT_EQ(errors(), "");
}

TEST_F(NotificationLayer, AnUnreadableFileIsLoggedAndLeftInPlace) {
    std::filesystem::create_directories(file()); // a folder where the file should be
    EXPECT_TRUE(notes().pending().empty());
    EXPECT_NE(errors().find("notifications: cannot read"), std::string::npos) << errors();
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "data" / "notifications.json.damaged-1"));
}

// --- Presenters -------------------------------------------------------------------------

ScheduledReminder fired(std::string title, std::string text = "text") {
    return {1, {std::move(title), std::move(text), start, "channel_id", ""}};
}

TEST(BannerPresenter, ShowsEachBannerForItsTimeOrUntilDismissed) {
    engine::BannerPresenter banners;
    EXPECT_EQ(banners.currentBanner(), nullptr);
    banners.present(fired("one"), gameChannel);
    banners.present(fired("two"), gameChannel);
    banners.present(fired("three"), gameChannel);
    ASSERT_NE(banners.currentBanner(), nullptr);
    EXPECT_EQ(banners.currentBanner()->title, "one");
    banners.update(10.0); // "one" comes up now
    banners.update(14.9);
    EXPECT_EQ(banners.currentBanner()->title, "one");
    banners.update(15.0);
    EXPECT_EQ(banners.currentBanner()->title, "two");
    banners.dismissBanner();
    EXPECT_EQ(banners.currentBanner()->title, "three");
    banners.update(16.0);
    banners.update(20.9); // "three" came up at 16, not at 15
    EXPECT_EQ(banners.currentBanner()->title, "three");
    banners.update(21.0);
    EXPECT_EQ(banners.currentBanner(), nullptr);
    banners.dismissBanner();
}

struct UrgencyCase {
    NotificationImportance importance;
    const char* urgency;
};

class NotifySend : public ::testing::TestWithParam<UrgencyCase> {};

TEST_P(NotifySend, GetsTitleAndTextAsArgumentsAfterTheOptions) {
    engine::Log log;
    auto fake = std::make_shared<FakeChildren>();
    engine::DesktopNotificationPresenter presenter(log, fake->make(), true);
    auto channel = gameChannel;
    channel.importance = GetParam().importance;
    presenter.present(fired("--help; rm -rf ~", "Enjoy time with us! "), channel);
    ASSERT_EQ(fake->spawns.size(), 1u);
    EXPECT_EQ(fake->spawns[0].file, "notify-send");
    EXPECT_EQ(fake->spawns[0].argv, (Strings{"notify-send", "--app-name=Quorbel",
                                             std::string("--urgency=") + GetParam().urgency, "--",
                                             "--help; rm -rf ~", "Enjoy time with us! "}));
    EXPECT_EQ(presenter.currentBanner(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, NotifySend,
                         ::testing::Values(UrgencyCase{NotificationImportance::Min, "low"},
                                           UrgencyCase{NotificationImportance::Low, "low"},
                                           UrgencyCase{NotificationImportance::Default, "normal"},
                                           UrgencyCase{NotificationImportance::High, "normal"}),
                         [](const ::testing::TestParamInfo<UrgencyCase>& test) {
                             return "Importance" + std::to_string(test.index) + "Urgency" +
                                    test.param.urgency;
                         });

TEST(DesktopNotifications, WithoutNotifySendTheBannerShowsTheReminder) {
    engine::Log log;
    auto fake = std::make_shared<FakeChildren>();
    engine::DesktopNotificationPresenter presenter(log, fake->make(), false);
    presenter.present(fired("Quorbel now"), gameChannel);
    EXPECT_TRUE(fake->spawns.empty());
    ASSERT_NE(presenter.currentBanner(), nullptr);
    EXPECT_EQ(presenter.currentBanner()->title, "Quorbel now");
}

TEST(DesktopNotifications, AFailedStartFallsBackToTheBannerForGood) {
    engine::Log log;
    log.setRecording(true);
    auto fake = std::make_shared<FakeChildren>();
    fake->spawnResult = ENOENT;
    engine::DesktopNotificationPresenter presenter(log, fake->make(), true);
    presenter.present(fired("one"), gameChannel);
    presenter.present(fired("two"), gameChannel);
    EXPECT_EQ(fake->spawns.size(), 1u);
    EXPECT_FALSE(presenter.usesNotifySend());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("cannot start notify-send"), std::string::npos);
    ASSERT_NE(presenter.currentBanner(), nullptr);
    EXPECT_EQ(presenter.currentBanner()->title, "one");
}

TEST_F(NotificationLayer, AReplacedPresenterGetsTheDueRemindersAndReapsItsChildren) {
    auto fake = std::make_shared<FakeChildren>();
    auto& desktop = notes().setPresenter(
        std::make_unique<engine::DesktopNotificationPresenter>(engine().log(), fake->make(), true));
    EXPECT_EQ(engine::headlessPresenter(notes()), nullptr);
    notes().registerChannel(gameChannel);
    schedule("Quorbel now", 1);
    now += minutes(1);
    run();
    ASSERT_EQ(fake->spawns.size(), 1u);
    EXPECT_EQ(desktop.children().running(), 1u);
    fake->end(fake->lastPid());
    run();
    EXPECT_EQ(desktop.children().running(), 0u);
}

} // namespace
