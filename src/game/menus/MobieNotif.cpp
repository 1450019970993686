#include "game/menus/MobieNotif.hpp"

#include <chrono>

#include "engine/engine.hpp"

namespace quorbel {

namespace {

engine::Reminder reminder(const char* title, const char* text, engine::WallTime fireTime) {
    engine::Reminder r;
    r.title = title;
    r.text = text;
    r.fireTime = fireTime;
    r.channelId = MobieNotif::channelId;
    r.group = MobieNotif::group;
    return r;
}

} // namespace

engine::NotificationChannel MobieNotif::channel() {
    engine::NotificationChannel c;
    c.id = channelId;
    c.name = "Notification Channel";
    c.description = "Remider notifications";
    c.importance = engine::NotificationImportance::Default;
    return c;
}

void MobieNotif::onStart() {
    using std::chrono::minutes;
    auto& notifications = engine().system<engine::Notifications>();
    notifications.registerChannel(channel());
    notifications.cancelGroup(group);
    // Two separate readings of the clock, one per reminder.
    notifications.schedule(
        reminder("Quorbel now", "Enjoy time with us! ", notifications.now() + minutes(360)));
    notifications.schedule(reminder("Hi. Me!Quorbel again.We miss you!", "Enjoy time with us ",
                                    notifications.now() + minutes(1000)));
}

} // namespace quorbel
