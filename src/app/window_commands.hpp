#pragma once
// The commands that need the SDL backend: playing in a window and screenshots. Built only
// when the backend is (see CMakeLists.txt); main() says so otherwise.
#include <chrono>
#include <cstdint>
#include <functional>

#include <optional>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "app/replay_script.hpp"
#include "engine/engine.hpp"
#include "platform/sdl/window.hpp"

namespace quorbel::app {

/// Called after every frame of a session in the window with its number (from 1); false
/// ends the session. Tests push SDL events into the window through it.
using SessionHook =
    std::function<bool(engine::sdl::Window& window, engine::Engine& game, std::uint64_t frame)>;

/// Opens the window on the chosen scene and plays until it is closed. `options.dataDir`
/// is used when the command line gave one; otherwise SDL's per-user folder. With
/// --record the session is written as a script and runs on the replay's clock (1/60 s a
/// frame, the wall clock from the frames); with --trace its trace is written. Both end with
/// the last frame's scene (a `snapshot` line). Returns the exit status.
int playInWindow(const CommandLine& cl, engine::EngineOptions options,
                 std::chrono::steady_clock::time_point startedAt,
                 const SessionHook& afterFrame = {});

/// Draws a scene offscreen after some frames and writes it as a PNG. Returns the exit
/// status.
int takeScreenshot(const CommandLine& cl, engine::EngineOptions options,
                   const std::vector<ScriptCommand>& script,
                   const std::optional<std::string>& scriptScene);

} // namespace quorbel::app
