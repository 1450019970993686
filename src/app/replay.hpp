#pragma once
// Runs the game without a window from an input script, at a fixed 1/60 s per frame and
// as fast as the machine allows, optionally writing a trace of everything that happens.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/replay_script.hpp"
#include "engine/engine.hpp"
#include "game/menus/DailyRecord.hpp"

namespace quorbel::app {

class Trace;

/// The replay clock's first day, the daily puzzle's day of a run on it unless its script
/// names another (`date`).
inline constexpr quorbel::daily::Date kReplayDay{2026, 1, 1};

/// Makes the run's wall clock (reminder times) a function of the run alone, so that a
/// replay traces the same bytes on every machine and day; the daily puzzle's day is `day`
/// (a script's own), else the clock's first day.
void useReplayClock(engine::Engine& engine, std::optional<quorbel::daily::Date> day = std::nullopt);

/// Plays the commands on a loaded scene. Returns 0, or 2 after writing
/// "FILE:LINE: reason" to `err` when a command cannot be carried out.
int playScript(engine::Engine& engine, const std::vector<ScriptCommand>& commands,
               const std::string& scriptName, Trace* trace, std::ostream& err);

/// The screen point over a canvas point (canvas units, origin in the middle, y up).
engine::Vec2 screenOfCanvas(engine::Engine& engine, float x, float y);

} // namespace quorbel::app
