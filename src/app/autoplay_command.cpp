// `quorbel autoplay GAMES [--scene NAME] [--record SCRIPT]`: whole games of the puzzle
// played headless by the greedy player, with one summary line.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/autoplayer.hpp"
#include "app/command.hpp"
#include "app/data_folder_guard.hpp"
#include "engine/core/terminal_text.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/scoring/BestScoreSaves.hpp"

namespace quorbel::app {

namespace {

/// Whether the preferences and the best score the game holds are on disk.
bool savedEverything(engine::Engine& game) {
    const bool prefs = game.prefs().flush();
    const auto* saves = game.findSystem<quorbel::BestScoreSaves>();
    return prefs && !(saves && saves->unsaved(std::string(keys::kBestScoreFile)));
}

} // namespace

int autoplayCommand(const Invocation& invocation) {
    const CommandLine& cl = invocation.commandLine;
    engine::EngineOptions options = invocation.options;
    // Its output is the summary line.
    options.echoLog = false;
    HeadlessGame game(std::move(options));
    int status = 1;
    const auto start = startScene(game.engine, cl.scene.value_or("Game"), status);
    if (!start) return status;
    // From here on it plays, and so may write the data folder.
    if (!game.lockDataFolder()) return kDataFolderRefused;
    std::unique_ptr<std::ofstream> record;
    if (cl.autoplay.record) {
        record = std::make_unique<std::ofstream>(*cl.autoplay.record, std::ios::trunc);
        if (!*record) return usageError("cannot write the script to " + *cl.autoplay.record);
    }
    // Its log goes nowhere; the first error says why the games could not be saved.
    std::string firstError;
    game.engine.log().addSink([&firstError](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error && firstError.empty()) firstError = line.text;
    });
    const AutoplaySummary summary = autoplay(game.engine, cl.autoplay.games, *start, record.get());
    std::cout << summary.line() << '\n';
    if (!savedEverything(game.engine)) {
        std::cerr << "quorbel: autoplay: the games could not be saved in "
                  << engine::escaped(game.engine.dataDir().string()) << " ("
                  << engine::escaped(firstError) << ")\n";
        return 1;
    }
    return summary.games == cl.autoplay.games ? 0 : 1;
}

} // namespace quorbel::app
