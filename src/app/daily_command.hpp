#pragma once
// `quorbel daily [--replay SCRIPT] [--date YYYY-MM-DD]`: the day's puzzle in the window. It
// is the window's session on the daily calendar, on the player's local date (or the one
// given), recorded with --replay as a script that names its date, so that `quorbel replay`
// deals the same pieces and plays the same session to the same trace: a daily score can be
// shown to be honest.
#include "app/cli.hpp"

namespace quorbel::app {

/// The window's command line for a `daily` command: the calendar scene, the recording, the
/// day. Any other command line comes back as it is.
[[nodiscard]] CommandLine dailyAsWindowSession(const CommandLine& cl);

} // namespace quorbel::app
