#include "app/command.hpp"

#include <iostream>

#include "app/data_folder_guard.hpp"
#include "engine/core/terminal_text.hpp"
#include "engine/scene/assets.hpp"
#include "engine/storage/atomic_file.hpp"
#include "game/game_types.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/headless/headless_services.hpp"

namespace quorbel::app {

int usageError(const std::string& message) {
    // Messages quote paths and names from the command line, which may hold anything.
    std::cerr << "quorbel: " << engine::escaped(message) << '\n';
    return kUsageError;
}

engine::EngineOptions engineOptionsOf(const CommandLine& cl,
                                      const std::filesystem::path& defaultAssets) {
    engine::EngineOptions options;
    options.assetsDir = cl.global.assetsDir.value_or(defaultAssets);
    options.dataDir = cl.global.dataDir.value_or(defaultDataDir());
    options.editor = cl.global.dev;
    options.seed = cl.global.seed;
    options.echoLog = true;
    return options;
}

std::optional<std::string> folderProblem(const engine::EngineOptions& options) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assetsDir, ec))
        return "no assets folder at " + options.assetsDir.string();
    if (std::filesystem::exists(options.dataDir, ec) &&
        !std::filesystem::is_directory(options.dataDir, ec))
        return "--data-dir " + options.dataDir.string() + " is not a folder";
    // A folder still to be made needs a folder to be made in: a file on the way never is one.
    for (auto above = options.dataDir.parent_path(); !above.empty(); above = above.parent_path()) {
        if (!std::filesystem::exists(above, ec)) {
            if (above == above.parent_path()) break;
            continue;
        }
        if (!std::filesystem::is_directory(above, ec))
            return "--data-dir " + options.dataDir.string() + " cannot be made: " + above.string() +
                   " is not a folder";
        break;
    }
    return std::nullopt;
}

std::optional<ScriptParse> readInputScript(const std::string& file) {
    std::string text;
    const auto read = engine::readWholeFile(file, text, 16u << 20u);
    if (!read.ok()) {
        usageError(read.status == engine::ReadStatus::Missing ? "no script file " + file
                                                              : read.error);
        return std::nullopt;
    }
    ScriptParse script = parseScript(text, file);
    if (!script.error.empty()) {
        usageError(script.error);
        return std::nullopt;
    }
    return script;
}

namespace {

engine::EngineOptions onHeadlessBackEnd(engine::EngineOptions options) {
    options.platform = engine::headlessServices();
    return options;
}

} // namespace

HeadlessGame::HeadlessGame(engine::EngineOptions options)
    : engine(onHeadlessBackEnd(std::move(options)), quorbel::gameRegistry()) {}

bool HeadlessGame::lockDataFolder() {
    return app::lockDataFolder(engine, std::cerr) == engine::DataFolderLock::Outcome::Held;
}

std::optional<std::string> startScene(engine::Engine& game, const std::optional<std::string>& asked,
                                      int& status) {
    status = 1;
    try {
        const auto& buildList = game.assets().buildList();
        if (!asked && buildList.empty()) {
            std::cerr << "quorbel: the build list has no scene\n";
            return std::nullopt;
        }
        const std::string start = asked ? *asked : buildList.front();
        if (game.assets().buildIndexOf(start) < 0) {
            status = usageError("no scene '" + engine::excerpt(start) + "' in the build list");
            return std::nullopt;
        }
        return start;
    } catch (const engine::LoadError& e) {
        std::cerr << "quorbel: " << e.what() << '\n';
        return std::nullopt;
    }
}

std::string chooseScene(engine::Engine& game, const std::string& asked) {
    try {
        const auto& buildList = game.assets().buildList();
        if (!asked.empty()) {
            if (game.assets().buildIndexOf(asked) >= 0) return asked;
            std::cerr << "quorbel: no scene '" << engine::escaped(engine::excerpt(asked))
                      << "' in the build list\n";
            return {};
        }
        if (buildList.empty()) std::cerr << "quorbel: the build list has no scene\n";
        return buildList.empty() ? std::string() : buildList.front();
    } catch (const engine::LoadError& e) {
        std::cerr << "quorbel: " << e.what() << '\n';
        return {};
    }
}

std::optional<int> runFrames(HeadlessGame& game, const std::string& scene, int frames,
                             int& status) {
    status = 1;
    if (!game.lockDataFolder()) {
        status = kDataFolderRefused;
        return std::nullopt;
    }
    if (!game.engine.loadSceneNow(scene)) return std::nullopt;
    engine::headless::HeadlessRunner runner(game.engine);
    return runner.step(frames);
}

} // namespace quorbel::app
