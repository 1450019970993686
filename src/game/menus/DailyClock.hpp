#pragma once
// The one place the daily puzzle asks what day it is: the player's local date of the
// engine's wall clock (Notifications::now(), the device's clock unless a run sets its
// own), or a date set outright (a replay's `date` line, `quorbel daily --date`, a test).
#include <optional>

#include "engine/engine.hpp"
#include "engine/services/notifications.hpp"
#include "game/menus/DailyRecord.hpp"

namespace quorbel {

/// The calendar date of that moment where the player is (the device's time zone).
[[nodiscard]] daily::Date localDate(engine::WallTime time);

class DailyClock final : public engine::EngineSystem {
public:
    explicit DailyClock(engine::Engine& engine) : engine_(engine) {}

    [[nodiscard]] daily::Date today() const;
    /// From now on today() is this date; nothing goes back to the wall clock's.
    void setDate(std::optional<daily::Date> date) { fixed_ = date; }

private:
    engine::Engine& engine_;
    std::optional<daily::Date> fixed_;
};

} // namespace quorbel
