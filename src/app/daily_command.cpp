#include "app/daily_command.hpp"

#include "engine/services/notifications.hpp"
#include "game/menus/DailyClock.hpp"

namespace quorbel::app {

CommandLine dailyAsWindowSession(const CommandLine& cl) {
    if (cl.kind != CommandLine::Kind::Daily) return cl;
    CommandLine play = cl;
    play.kind = CommandLine::Kind::Play;
    play.play.scene = "Daily";
    play.play.record = cl.daily.replay;
    // The date is taken once, as the session starts: a run begun before midnight stays
    // that day's.
    play.play.dailyDate =
        cl.daily.date.value_or(daily::formatDate(localDate(engine::Notifications::deviceClock())));
    return play;
}

} // namespace quorbel::app
