#pragma once
// What each command of `quorbel` is given, and the parts several commands share: the usage
// error, the input script a command plays first, and a game without a window together
// with the data folder's lock. main() picks the command from its table.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/cli.hpp"
#include "app/replay_script.hpp"
#include "engine/engine.hpp"
#include "engine/storage/data_folder_lock.hpp"

namespace quorbel::app {

/// The exit status of a bad command line.
inline constexpr int kUsageError = 2;

struct Invocation {
    const CommandLine& commandLine;
    /// From the global options; each command changes its own copy.
    engine::EngineOptions options;
    std::chrono::steady_clock::time_point startedAt;
};

/// A command: runs and returns the exit status.
using CommandFunction = int (*)(const Invocation&);

/// Writes one "quorbel:" line to stderr; returns kUsageError.
int usageError(const std::string& message);

/// The engine's options from the command line's global options: `defaultAssets` and the
/// per-user data folder unless it names others.
engine::EngineOptions engineOptionsOf(const CommandLine& cl,
                                      const std::filesystem::path& defaultAssets);

/// Why the assets or the data folder cannot serve (the data folder may still be to make),
/// or nothing.
std::optional<std::string> folderProblem(const engine::EngineOptions& options);

/// An input script read and checked before anything starts; nothing after the usage
/// error is written.
std::optional<ScriptParse> readInputScript(const std::string& file);

/// A game on the headless back end. The lock is taken once the command is known to be
/// good, and is the engine's from then on (its end writes the preferences).
struct HeadlessGame {
    engine::Engine engine;

    explicit HeadlessGame(engine::EngineOptions options);
    /// False after writing why to stderr: another game holds the data folder, or its lock
    /// cannot be taken.
    bool lockDataFolder();
};

/// The scene a game without a window starts on: `asked` when given, else the build list's
/// first. Nothing after writing why, with the exit status in `status`.
std::optional<std::string> startScene(engine::Engine& game, const std::optional<std::string>& asked,
                                      int& status);

/// The scene a window or a picture starts on: `asked` when not empty, else the build list's
/// first. Empty after writing why.
std::string chooseScene(engine::Engine& game, const std::string& asked);

/// Locks the data folder, loads `scene` and runs `frames` frames at 1/60 s each: how many
/// ran, or nothing after writing why, with the exit status in `status`.
std::optional<int> runFrames(HeadlessGame& game, const std::string& scene, int frames, int& status);

/// The commands of the table that are not in a header of their own, each in its own
/// <name>_command.cpp.
int runCommand(const Invocation& invocation);
int replayCommand(const Invocation& invocation);
int autoplayCommand(const Invocation& invocation);
/// The window's commands in a build without SDL (no_window_commands.cpp).
int playWithoutWindow(const Invocation& invocation);
int screenshotWithoutWindow(const Invocation& invocation);

} // namespace quorbel::app
