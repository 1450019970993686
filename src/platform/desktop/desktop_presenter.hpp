#pragma once
// Reminders on the desktop: notify-send, or the in-game banner where it is missing.
#include "engine/core/log.hpp"
#include "engine/services/notifications.hpp"
#include "platform/desktop/child_process.hpp"

namespace engine {

/// On the desktop: `notify-send` from an argument list when it exists, otherwise (or once it
/// failed to start) the in-game banner. The channel's importance becomes notify-send's urgency:
/// Min and Low are "low", Default and High "normal".
class DesktopNotificationPresenter final : public NotificationPresenter {
public:
    static constexpr const char* program = "notify-send";
    static constexpr const char* appName = "Quorbel";

    explicit DesktopNotificationPresenter(
        Log& log, ChildProcesses children = {},
        bool useNotifySend = ChildProcesses::programExists(program));

    void present(const ScheduledReminder& reminder, const NotificationChannel& channel) override;
    void update(double realNow) override;

    [[nodiscard]] bool usesNotifySend() const { return useNotifySend_; }
    [[nodiscard]] const Banner* currentBanner() const { return banners_.currentBanner(); }
    void dismissBanner() { banners_.dismissBanner(); }
    BannerPresenter* banners() override { return &banners_; }
    [[nodiscard]] ChildProcesses& children() { return children_; }

private:
    Log& log_;
    ChildProcesses children_;
    bool useNotifySend_;
    BannerPresenter banners_;
};

} // namespace engine
