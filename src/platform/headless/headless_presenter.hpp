#pragma once
// The headless reminder presenter: it shows nothing and remembers what it was handed.
#include <vector>

#include "engine/services/notifications.hpp"

namespace engine {

/// Records every reminder handed to it, in order, and shows nothing.
class HeadlessNotificationPresenter final : public NotificationPresenter {
public:
    void present(const ScheduledReminder& reminder, const NotificationChannel& channel) override;
    [[nodiscard]] const std::vector<ScheduledReminder>& presented() const { return presented_; }
    void clear() { presented_.clear(); }

private:
    std::vector<ScheduledReminder> presented_;
};

/// The presenter of `notifications` when it is the headless one (tests, traces), else nullptr.
[[nodiscard]] inline HeadlessNotificationPresenter*
headlessPresenter(Notifications& notifications) {
    return dynamic_cast<HeadlessNotificationPresenter*>(&notifications.presenter());
}

} // namespace engine
