#include "platform/desktop/desktop_presenter.hpp"

namespace engine {

namespace {

std::string_view urgencyOf(NotificationImportance importance) {
    return importance <= NotificationImportance::Low ? "low" : "normal";
}

} // namespace

DesktopNotificationPresenter::DesktopNotificationPresenter(Log& log, ChildProcesses children,
                                                           bool useNotifySend)
    : log_(log), children_(std::move(children)), useNotifySend_(useNotifySend) {}

void DesktopNotificationPresenter::present(const ScheduledReminder& reminder,
                                           const NotificationChannel& channel) {
    if (useNotifySend_) {
        // "--" ends the options, so a title or text that starts with '-' stays text.
        const std::vector<std::string> args = {
            std::string("--app-name=") + appName,
            "--urgency=" + std::string(urgencyOf(channel.importance)), "--",
            reminder.reminder.title, reminder.reminder.text};
        const auto error = children_.start(program, args);
        if (!error) return;
        log_.error("notifications: " + *error + "; reminders are shown in the game from now on");
        useNotifySend_ = false;
    }
    banners_.present(reminder, channel);
}

void DesktopNotificationPresenter::update(double realNow) {
    children_.reap();
    banners_.update(realNow);
}

} // namespace engine
