#pragma once
// Reminders in the browser: the system's notifications once the player allowed them (the
// browser asks once, when the settings are first opened), else the in-game banner, as on a
// desktop without notify-send. A reminder fires while the page is open, as every reminder
// of the game does; the browser shows it through the page's service worker where there is
// one (Android's Chrome shows no other kind), else as a plain notification.
#include "engine/core/log.hpp"
#include "engine/services/notifications.hpp"

namespace engine::web {

class BrowserNotificationPresenter final : public NotificationPresenter {
public:
    explicit BrowserNotificationPresenter(Log& log);

    void present(const ScheduledReminder& reminder, const NotificationChannel& channel) override;
    void update(double realNow) override { banners_.update(realNow); }
    /// Asks the browser once for leave to notify: a later visit that finds the question
    /// asked (answered or not) does not ask again.
    void askPermission() override;
    BannerPresenter* banners() override { return &banners_; }

private:
    Log& log_;
    BannerPresenter banners_;
};

} // namespace engine::web
