#include "game/progress/progress_changes.hpp"

#include "game/keys/stored_keys.hpp"

namespace quorbel {

namespace {

std::string bestText(const std::optional<std::int32_t>& best) {
    return best ? std::to_string(*best) : "none";
}
std::string runText(const std::optional<SavedRun>& run) {
    return run ? "score " + std::to_string(run->score) : "none";
}
std::int32_t coinsIn(const Progress& progress) {
    const auto found = progress.preferences.find(keys::kCoins);
    if (found == progress.preferences.end()) return 0;
    const auto* coins = std::get_if<std::int32_t>(&found->second);
    return coins ? *coins : 0;
}

} // namespace

ProgressChanges changesOf(const Progress& now, const Progress& imported) {
    ProgressChanges changes;
    if (now.bestScore != imported.bestScore) {
        changes.lines.push_back("Best score: " + bestText(now.bestScore) + " -> " +
                                bestText(imported.bestScore));
        changes.lowersBest = now.bestScore.value_or(0) > imported.bestScore.value_or(0);
    }
    if (coinsIn(now) != coinsIn(imported))
        changes.lines.push_back("Coins: " + std::to_string(coinsIn(now)) + " -> " +
                                std::to_string(coinsIn(imported)));
    if (now.preferences != imported.preferences) {
        std::size_t differ = 0;
        for (const auto& [key, value] : now.preferences) {
            const auto other = imported.preferences.find(key);
            differ += other == imported.preferences.end() || other->second != value;
        }
        for (const auto& [key, value] : imported.preferences)
            differ += !now.preferences.contains(key);
        changes.lines.push_back("Preferences: " + std::to_string(now.preferences.size()) + " -> " +
                                std::to_string(imported.preferences.size()) + " (" +
                                std::to_string(differ) + " changed)");
    }
    if (now.statistics != imported.statistics) {
        const auto games = [](const std::optional<Statistics>& stats) {
            return stats ? std::to_string(stats->gamesPlayed) + " games" : std::string("none");
        };
        changes.lines.push_back("Statistics: " + games(now.statistics) + " -> " +
                                games(imported.statistics));
    }
    if (now.run != imported.run) {
        changes.lines.push_back("Saved run: " + runText(now.run) + " -> " + runText(imported.run));
        changes.dropsRun = now.run.has_value();
    }
    return changes;
}

} // namespace quorbel
