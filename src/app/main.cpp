// quorbel: plays the game, or runs one of its jobs without a window.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplayer.hpp"
#include "app/cli.hpp"
#include "app/daily_command.hpp"
#include "app/data_folder_guard.hpp"
#include "app/reminders_command.hpp"
#include "app/replay.hpp"
#include "app/replay_script.hpp"
#include "app/saves_command.hpp"
#include "app/trace.hpp"
#include "engine/core/terminal_text.hpp"
#include "engine/engine.hpp"
#include "engine/scene/assets.hpp"
#include "engine/storage/atomic_file.hpp"
#include "game/game_types.hpp"
#include "game/menus/DailyClock.hpp"
#include "game/scoring/BestScoreSaves.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/headless/headless_services.hpp"
#ifdef QUORBEL_HAVE_SDL
#include "app/window_commands.hpp"
#endif

namespace {

constexpr int kUsageError = 2;

int usageError(const std::string& message) {
    // Messages quote paths and names from the command line, which may hold anything.
    std::cerr << "quorbel: " << engine::escaped(message) << '\n';
    return kUsageError;
}

/// Whether the preferences and the best score the game holds are on disk.
bool savedEverything(engine::Engine& game) {
    const bool prefs = game.prefs().flush();
    const auto* saves = game.findSystem<quorbel::BestScoreSaves>();
    return prefs && !(saves && saves->unsaved("bsdat"));
}

} // namespace

int main(int argc, char** argv) {
    const auto startedAt = std::chrono::steady_clock::now();
    using namespace quorbel::app;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseOutcome parsed = parseCommandLine(args);
    if (!parsed.commandLine) return usageError(parsed.error);
    // The daily puzzle is a session in the window on its own scene and day.
    const CommandLine cl = dailyAsWindowSession(*parsed.commandLine);

    if (cl.kind == CommandLine::Kind::Help) {
        std::cout << usageText();
        return 0;
    }
    if (cl.kind == CommandLine::Kind::Version) {
        std::cout << "quorbel " << QUORBEL_VERSION << '\n';
        return 0;
    }

    engine::EngineOptions options;
    options.assetsDir = cl.global.assetsDir.value_or(QUORBEL_DEFAULT_ASSETS);
    options.dataDir = cl.global.dataDir.value_or(defaultDataDir());
    options.editor = cl.global.dev;
    options.seed = cl.global.seed;
    // Headless jobs keep their output to what they were asked for: the trace has the log.
    options.echoLog =
        cl.kind != CommandLine::Kind::Replay && cl.kind != CommandLine::Kind::Autoplay;

    std::error_code ec;
    if (!std::filesystem::is_directory(options.assetsDir, ec))
        return usageError("no assets folder at " + options.assetsDir.string());
    if (std::filesystem::exists(options.dataDir, ec) &&
        !std::filesystem::is_directory(options.dataDir, ec))
        return usageError("--data-dir " + options.dataDir.string() + " is not a folder");
    // A folder still to be made needs a folder to be made in: a file on the way never is one.
    for (auto above = options.dataDir.parent_path(); !above.empty(); above = above.parent_path()) {
        if (!std::filesystem::exists(above, ec)) {
            if (above == above.parent_path()) break;
            continue;
        }
        if (!std::filesystem::is_directory(above, ec))
            return usageError("--data-dir " + options.dataDir.string() +
                              " cannot be made: " + above.string() + " is not a folder");
        break;
    }

    if (cl.kind == CommandLine::Kind::Saves) return printSaves(options.dataDir, std::cout);
    if (cl.kind == CommandLine::Kind::Reminders) return printReminders(options.dataDir, std::cout);

    // An input script is read and checked before anything starts.
    std::vector<ScriptCommand> script;
    std::optional<std::string> scriptScene;
    std::optional<quorbel::daily::Date> scriptDate;
    const std::string& scriptFile =
        cl.kind == CommandLine::Kind::Replay ? cl.replay.script : cl.screenshot.script;
    if (cl.kind == CommandLine::Kind::Replay ||
        (cl.kind == CommandLine::Kind::Screenshot && !scriptFile.empty())) {
        std::string text;
        const auto read = engine::readWholeFile(scriptFile, text, 16u << 20u);
        if (!read.ok())
            return usageError(read.status == engine::ReadStatus::Missing
                                  ? "no script file " + scriptFile
                                  : read.error);
        ScriptParse scriptParse = parseScript(text, scriptFile);
        if (!scriptParse.error.empty()) return usageError(scriptParse.error);
        script = std::move(scriptParse.commands);
        // The command line's seed and scene go before the script's own.
        if (!options.seed) options.seed = scriptParse.seed;
        scriptScene = std::move(scriptParse.scene);
        scriptDate = scriptParse.date;
    }

#ifdef QUORBEL_HAVE_SDL
    if (cl.kind == CommandLine::Kind::Play) return playInWindow(cl, options, startedAt);
    if (cl.kind == CommandLine::Kind::Screenshot)
        return takeScreenshot(cl, options, script, scriptScene, scriptDate);
#else
    (void)startedAt;
    if (cl.kind == CommandLine::Kind::Screenshot) {
        std::cerr << "quorbel: this build has no SDL backend, which screenshots need\n";
        return 1;
    }
    if (cl.play.record || cl.play.trace) {
        std::cerr << "quorbel: this build has no window to record or trace (it was built "
                     "without SDL2); `replay` traces headless\n";
        return 1;
    }
#endif

    // The data folder's lock is taken once the command is known to be good, and is the
    // engine's from then on (its end writes the preferences).
    options.platform = engine::headlessServices();
    engine::Engine game(options, quorbel::gameRegistry());
    if (cl.kind == CommandLine::Kind::Replay || cl.kind == CommandLine::Kind::Autoplay) {
        std::string start;
        try {
            const auto& buildList = game.assets().buildList();
            if (cl.scene)
                start = *cl.scene;
            else if (cl.kind == CommandLine::Kind::Autoplay)
                start = "Game";
            else if (scriptScene)
                start = *scriptScene;
            else if (!buildList.empty())
                start = buildList.front();
            else {
                std::cerr << "quorbel: the build list has no scene\n";
                return 1;
            }
            if (game.assets().buildIndexOf(start) < 0)
                return usageError("no scene '" + engine::excerpt(start) + "' in the build list");
        } catch (const engine::LoadError& e) {
            std::cerr << "quorbel: " << e.what() << '\n';
            return 1;
        }
        // Every command from here on plays, and so may write the data folder.
        if (lockDataFolder(game, std::cerr) != engine::DataFolderLock::Outcome::Held)
            return kDataFolderRefused;
        if (cl.kind == CommandLine::Kind::Autoplay) {
            std::unique_ptr<std::ofstream> record;
            if (cl.autoplay.record) {
                record = std::make_unique<std::ofstream>(*cl.autoplay.record, std::ios::trunc);
                if (!*record)
                    return usageError("cannot write the script to " + *cl.autoplay.record);
            }
            // Its log goes nowhere; the first error says why the games could not be saved.
            std::string firstError;
            game.log().addSink([&firstError](const engine::LogLine& line) {
                if (line.level == engine::LogLevel::Error && firstError.empty())
                    firstError = line.text;
            });
            const AutoplaySummary summary = autoplay(game, cl.autoplay.games, start, record.get());
            std::cout << summary.line() << '\n';
            if (!savedEverything(game)) {
                std::cerr << "quorbel: autoplay: the games could not be saved in "
                          << engine::escaped(options.dataDir.string()) << " ("
                          << engine::escaped(firstError) << ")\n";
                return 1;
            }
            return summary.games == cl.autoplay.games ? 0 : 1;
        }
        std::optional<OutputTarget> traceTarget;
        std::ostream* traceOut = nullptr;
        if (cl.replay.trace) {
            traceOut = traceTarget.emplace(*cl.replay.trace).stream();
            if (!traceOut) return usageError("cannot write the trace to " + *cl.replay.trace);
        }
        useReplayClock(game);
        if (scriptDate) game.system<quorbel::DailyClock>().setDate(scriptDate);
        std::unique_ptr<Trace> trace =
            traceOut ? std::make_unique<Trace>(game, *traceOut) : nullptr;
        if (!game.loadSceneNow(start)) return 1;
        const int status = playScript(game, script, cl.replay.script, trace.get(), std::cerr);
        trace.reset();
        return status;
    }
    std::string scene;
    int frames = 0;
    try {
        const auto& buildList = game.assets().buildList();
        if (cl.kind == CommandLine::Kind::Run) {
            if (game.assets().buildIndexOf(cl.run.scene) < 0)
                return usageError("no scene '" + engine::excerpt(cl.run.scene) +
                                  "' in the build list");
            scene = cl.run.scene;
            frames = cl.run.frames;
        } else {
            if (buildList.empty()) return usageError("the build list has no scene");
            scene = cl.play.scene.empty() ? buildList.front() : cl.play.scene;
            if (game.assets().buildIndexOf(scene) < 0)
                return usageError("no scene '" + engine::excerpt(scene) + "' in the build list");
            frames = cl.play.frames.value_or(180);
            std::cout << "quorbel: this build has no window (it was built without SDL2); "
                         "running \""
                      << scene << "\" headless for " << frames << " frames.\n";
        }
    } catch (const engine::LoadError& e) {
        std::cerr << "quorbel: " << e.what() << '\n';
        return 1;
    }

    if (lockDataFolder(game, std::cerr) != engine::DataFolderLock::Outcome::Held)
        return kDataFolderRefused;
    if (!game.loadSceneNow(scene)) return 1;
    engine::headless::HeadlessRunner runner(game);
    const int ran = runner.step(frames);
    if (cl.kind == CommandLine::Kind::Run)
        std::cout << "ran " << ran << " frames of \"" << scene << "\"\n";
    return 0;
}
