// quorbel: plays the game, or runs one of its jobs without a window.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "app/saves_command.hpp"
#include "engine/engine.hpp"
#include "engine/headless/headless_runner.hpp"
#include "game/game_types.hpp"
#ifdef QUORBEL_HAVE_SDL
#include "app/window_commands.hpp"
#endif

namespace {

constexpr int kUsageError = 2;

int usageError(const std::string& message) {
    std::cerr << "quorbel: " << message << '\n';
    return kUsageError;
}

} // namespace

int main(int argc, char** argv) {
    const auto startedAt = std::chrono::steady_clock::now();
    using namespace quorbel::app;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseOutcome parsed = parseCommandLine(args);
    if (!parsed.commandLine) return usageError(parsed.error);
    const CommandLine& cl = *parsed.commandLine;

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
    options.echoLog = true;

    std::error_code ec;
    if (!std::filesystem::is_directory(options.assetsDir, ec))
        return usageError("no assets folder at " + options.assetsDir.string());
    if (std::filesystem::exists(options.dataDir, ec) &&
        !std::filesystem::is_directory(options.dataDir, ec))
        return usageError("--data-dir " + options.dataDir.string() + " is not a folder");

    if (cl.kind == CommandLine::Kind::Saves) return printSaves(options.dataDir, std::cout);

#ifdef QUORBEL_HAVE_SDL
    if (cl.kind == CommandLine::Kind::Play) return playInWindow(cl, options, startedAt);
    if (cl.kind == CommandLine::Kind::Screenshot) return takeScreenshot(cl, options);
#else
    (void)startedAt;
    if (cl.kind == CommandLine::Kind::Screenshot) {
        std::cerr << "quorbel: this build has no SDL backend, which screenshots need\n";
        return 1;
    }
#endif

    engine::Engine game(options, quorbel::gameRegistry());
    std::string scene;
    int frames = 0;
    try {
        const auto& buildList = game.assets().buildList();
        if (cl.kind == CommandLine::Kind::Run) {
            if (game.assets().buildIndexOf(cl.run.scene) < 0)
                return usageError("no scene '" + cl.run.scene + "' in the build list");
            scene = cl.run.scene;
            frames = cl.run.frames;
        } else {
            if (buildList.empty()) return usageError("the build list has no scene");
            scene = cl.play.scene.empty() ? buildList.front() : cl.play.scene;
            if (game.assets().buildIndexOf(scene) < 0)
                return usageError("no scene '" + scene + "' in the build list");
            frames = cl.play.frames.value_or(180);
            std::cout << "quorbel: this build has no window (it was built without SDL2); "
                         "running \""
                      << scene << "\" headless for " << frames << " frames.\n";
        }
    } catch (const engine::LoadError& e) {
        std::cerr << "quorbel: " << e.what() << '\n';
        return 1;
    }

    if (!game.loadSceneNow(scene)) return 1;
    engine::headless::HeadlessRunner runner(game);
    const int ran = runner.step(frames);
    if (cl.kind == CommandLine::Kind::Run)
        std::cout << "ran " << ran << " frames of \"" << scene << "\"\n";
    return 0;
}
