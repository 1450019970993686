#pragma once
// The command line: `quorbel [global options] [command [command options]]`.
// With no command the game plays; jobs without a window are commands.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorbel::app {

struct GlobalOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::uint64_t> seed;
    bool dev = false;
};

struct PlayCommand {};
struct RunCommand {
    std::string scene;
    int frames = 60;
};

struct ReplayCommand {
    std::string script;
    std::optional<std::string> trace; ///< a file, or "-" for standard output
};

struct AutoplayCommand {
    int games = 1;
};

struct CommandLine {
    GlobalOptions global;
    enum class Kind { Play, Run, Replay, Autoplay, Saves, Reminders, Help, Version } kind = Kind::Play;
    RunCommand run;
    ReplayCommand replay;
    AutoplayCommand autoplay;
    std::optional<std::string> scene; ///< --scene: where replay and autoplay start
};

struct ParseOutcome {
    std::optional<CommandLine> commandLine;
    std::string error; ///< one line, when commandLine is empty
};

ParseOutcome parseCommandLine(const std::vector<std::string>& args);

std::string usageText();

/// The per-user data folder: $XDG_DATA_HOME/quorbel, else ~/.local/share/quorbel.
std::filesystem::path defaultDataDir();

} // namespace quorbel::app
