#pragma once
// The two reminders that bring the player back: whenever its scene starts it registers the
// game's channel and schedules one reminder 6 hours and one 1000 minutes later. Reminders
// of an earlier start that have not fired yet are replaced, so however often the scene is
// entered only the latest pair is pending.
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/services/notifications.hpp"

namespace quorbel {

class MobieNotif : public engine::Component {
public:
    static constexpr std::string_view channelId = "channel_id";
    /// The group of the game's reminders; cancelling it removes the earlier pair.
    static constexpr std::string_view group = "reminders";

    /// The channel as the player sees it in the system settings.
    [[nodiscard]] static engine::NotificationChannel channel();

    void onStart() override;
};

} // namespace quorbel
