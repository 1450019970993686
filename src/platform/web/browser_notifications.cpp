#include "platform/web/browser_notifications.hpp"

#include <emscripten.h>

namespace engine::web {

namespace {

constexpr int kShown = 1;

// clang-format off
EM_JS(int, quorbel_notify, (const char* title, const char* text, int silent), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    const heading = UTF8ToString(title);
    const options = {body: UTF8ToString(text), icon: "icons/icon-192.png", silent: !!silent};
    const plain = function() {
        try {
            new Notification(heading, options);
        } catch (e) {
            console.warn("quorbel: the browser refused a notification: " + e);
        }
    };
    if (navigator.serviceWorker && navigator.serviceWorker.controller) {
        navigator.serviceWorker.ready.then(function(registration) {
            return registration.showNotification(heading, options);
        }).catch(plain);
    } else {
        plain();
    }
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, quorbel_ask_notifications, (), {
    if (typeof Notification === "undefined" || Notification.permission !== "default") return;
    try {
        if (localStorage.getItem("quorbel-notifications-asked")) return;
        localStorage.setItem("quorbel-notifications-asked", "1");
    } catch (e) {
        // No storage for the flag (a private window): asking each visit is the lesser harm.
    }
    Notification.requestPermission().catch(function() {});
});
// clang-format on

} // namespace

BrowserNotificationPresenter::BrowserNotificationPresenter(Log& log) : log_(log) {}

void BrowserNotificationPresenter::present(const ScheduledReminder& reminder,
                                           const NotificationChannel& channel) {
    const int silent = channel.importance <= NotificationImportance::Low ? 1 : 0;
    if (quorbel_notify(reminder.reminder.title.c_str(), reminder.reminder.text.c_str(), silent) ==
        kShown)
        return;
    log_.debug("notifications: not allowed by the browser; the reminder shows in the game");
    banners_.present(reminder, channel);
}

void BrowserNotificationPresenter::askPermission() {
    quorbel_ask_notifications();
}

} // namespace engine::web
