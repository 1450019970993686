#pragma once
// `quorbel reminders`: prints the reminder notifications that are waiting to fire, read
// straight from the notifications file of the data folder. Nothing is changed: a damaged
// file is reported and left where it is, and no reminder is fired or used up.
#include <filesystem>
#include <ostream>

#include "engine/services/notifications.hpp"

namespace quorbel::app {

/// Returns the exit status: 0, or 1 when the file exists but cannot be read. Reminders
/// due at `now` or earlier are counted apart: the game shows them at its next start.
int printReminders(const std::filesystem::path& dataDir, std::ostream& out,
                   engine::WallTime now = engine::Notifications::deviceClock());

} // namespace quorbel::app
