#include "game/menus/DailyClock.hpp"

#include <chrono>
#include <ctime>

namespace quorbel {

daily::Date localDate(engine::WallTime time) {
    using namespace std::chrono;
    const std::time_t seconds = static_cast<std::time_t>(
        duration_cast<std::chrono::seconds>(time.time_since_epoch()).count());
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {1970, 1, 1};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

daily::Date DailyClock::today() const {
    if (fixed_) return *fixed_;
    return localDate(engine_.system<engine::Notifications>().now());
}

} // namespace quorbel
