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

/// Automatic unless the player names one: the accelerated renderer, or the software one
/// where the accelerated one would be OpenGL drawn by the processor.
enum class RendererChoice { Automatic, Accelerated, Software };

/// The window: no command.
struct PlayCommand {
    std::string scene; ///< empty: the first scene of the build list
    RendererChoice renderer = RendererChoice::Automatic;
    std::optional<int> frames;         ///< close the window after this many frames
    bool printStartup = false;         ///< one line when the first frame is shown, one at the end
    std::optional<std::string> record; ///< write the session as an input script
    std::optional<std::string> trace;  ///< a file, or "-" for standard output
    /// The daily puzzle's day, "YYYY-MM-DD"; empty: the player's local date (`daily`).
    std::optional<std::string> dailyDate;
};
struct RunCommand {
    std::string scene;
    int frames = 60;
};
/// A picture of a scene, drawn without a window.
struct ScreenshotCommand {
    std::filesystem::path file;
    std::string scene; ///< empty: the first scene of the build list
    int frames = 30;
    int scale = 1;      ///< 1: 540 x 960 pixels, 2: 1080 x 1920
    std::string script; ///< an input script played first (docs/scripts.md); empty for none
};

struct ReplayCommand {
    std::string script;
    std::optional<std::string> trace; ///< a file, or "-" for standard output
};

/// The daily puzzle in the window (see daily_command.hpp).
struct DailyCommand {
    std::optional<std::string> replay; ///< write the session as an input script
    std::optional<std::string> date;   ///< "YYYY-MM-DD"; empty: today
};

struct AutoplayCommand {
    int games = 1;
    std::optional<std::string> record; ///< write the moves as an input script
};

/// export and import: the progress file, and import's confirmations.
struct ProgressFileCommand {
    std::string file;
    bool yes = false;
    bool acceptLoss = false;
};

struct CommandLine {
    GlobalOptions global;
    enum class Kind {
        Play,
        Run,
        Replay,
        Autoplay,
        Saves,
        Reminders,
        Export,
        Import,
        Screenshot,
        Daily,
        Help,
        Version
    } kind = Kind::Play;
    PlayCommand play;
    RunCommand run;
    ReplayCommand replay;
    AutoplayCommand autoplay;
    ScreenshotCommand screenshot;
    ProgressFileCommand progressFile;
    DailyCommand daily;
    std::optional<std::string> scene; ///< --scene: where replay and autoplay start
};

struct ParseOutcome {
    std::optional<CommandLine> commandLine;
    std::string error; ///< one line, when commandLine is empty
};

ParseOutcome parseCommandLine(const std::vector<std::string>& args);

std::string usageText();

/// The per-user data folder of the commands without a window: $XDG_DATA_HOME/quorbel, else
/// ~/.local/share/quorbel. (The window keeps its data where the platform layer says.)
std::filesystem::path defaultDataDir();

} // namespace quorbel::app
