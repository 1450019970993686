#pragma once
// The commands that need the SDL backend: playing in a window and screenshots. Built only
// when the backend is (see CMakeLists.txt); main() says so otherwise.
#include <chrono>

#include "app/cli.hpp"
#include "engine/engine.hpp"

namespace quorbel::app {

/// Opens the window on the chosen scene and plays until it is closed. `options.dataDir`
/// is used when the command line gave one; otherwise SDL's per-user folder. Returns the
/// exit status.
int playInWindow(const CommandLine& cl, engine::EngineOptions options,
                 std::chrono::steady_clock::time_point startedAt);

/// Draws a scene offscreen after some frames and writes it as a PNG. Returns the exit
/// status.
int takeScreenshot(const CommandLine& cl, const engine::EngineOptions& options);

} // namespace quorbel::app
