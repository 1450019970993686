#include "platform/headless/headless_presenter.hpp"

namespace engine {

void HeadlessNotificationPresenter::present(const ScheduledReminder& reminder,
                                            const NotificationChannel& /*channel*/) {
    presented_.push_back(reminder);
}

} // namespace engine
