#include "game/menus/StatsScreen.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/menus/DailyClock.hpp"
#include "game/menus/DailyRecord.hpp"
#include "game/menus/LevelProgress.hpp"
#include "game/scoring/BestScoreSaves.hpp"
#include "game/stats/StatisticsSaves.hpp"

namespace quorbel {

namespace {

std::string twoDigits(std::int64_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

engine::TextLabel* labelNamed(engine::SceneObject& row, std::string_view name) {
    for (const auto& child : row.children())
        if (child->name() == name) return child->getComponent<engine::TextLabel>();
    return nullptr;
}

} // namespace

std::string playedTime(std::int64_t seconds) {
    const std::int64_t h = seconds / 3600, min = seconds / 60 % 60, s = seconds % 60;
    if (h > 0) return std::to_string(h) + " h " + twoDigits(min) + " min";
    if (min > 0) return std::to_string(min) + " min " + twoDigits(s) + " s";
    return std::to_string(s) + " s";
}

std::vector<StatsScreen::Row> StatsScreen::lines() {
    const Statistics& stats = engine().system<StatisticsSaves>().stats();
    // Best scores made before the statistics were kept are in the best-score file.
    std::int64_t best = stats.bestScore;
    if (auto record = engine().system<BestScoreSaves>().load(std::string(keys::kBestScoreFile)))
        best = std::max<std::int64_t>(best, record->score);
    const auto n = [](std::int64_t v) { return std::to_string(v); };
    std::vector<Row> out = {
        {"GAMES PLAYED", n(stats.gamesPlayed)},
        {"TOTAL SCORE", n(stats.totalScore)},
        {"AVERAGE SCORE", n(stats.gamesPlayed > 0 ? stats.totalScore / stats.gamesPlayed : 0)},
        {"BEST SCORE", n(best)},
        {"ROWS CLEARED", n(stats.rows)},
        {"COLUMNS CLEARED", n(stats.columns)},
        {"BLOCKS CLEARED", n(stats.blocks)},
        {"BEST CLEAR IN ONE MOVE", n(stats.bestClear)},
        {"LONGEST CLEARING RUN", n(stats.longestClearRun)},
        {"TIME PLAYED", playedTime(stats.secondsPlayed)},
    };
    const engine::Preferences& prefs = engine().prefs();
    const int levels = levels::kLastLevel - levels::kFirstLevel + 1;
    int finished = 0;
    std::int64_t stars = 0;
    bool graded = false;
    for (int index = levels::kFirstLevel; index <= levels::kLastLevel; ++index) {
        const std::int32_t mark = prefs.getInt(keys::levelFinishedKey(index), 0);
        finished += levels::finished(prefs, index);
        stars += std::max(mark, 0);
        graded = graded || mark > 1;
    }
    out.push_back({"LEVELS FINISHED", n(finished) + " / " + n(levels)});
    if (graded) out.push_back({"STARS", n(stars)});
    // The daily puzzle's streaks, once a day has been played.
    if (const int longest = daily::bestStreak(prefs); longest > 0) {
        out.push_back(
            {"DAILY STREAK", n(daily::streak(prefs, engine().system<DailyClock>().today()))});
        out.push_back({"BEST DAILY STREAK", n(longest)});
    }
    return out;
}

void StatsScreen::onStart() {
    const std::vector<Row> shown = lines();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::SceneObject* row = rows[i].get();
        if (!row) continue;
        row->setActive(i < shown.size());
        if (i >= shown.size()) continue;
        if (engine::TextLabel* name = labelNamed(*row, "Name")) name->setText(shown[i].name);
        if (engine::TextLabel* value = labelNamed(*row, "Value")) value->setText(shown[i].value);
    }
    if (engine::SceneObject* behind = card.get(); behind && behind->rect()) {
        const float height =
            static_cast<float>(std::min(shown.size(), rows.size())) * rowStep + cardPadding;
        behind->rect()->setSizeDelta({behind->rect()->sizeDelta().x, height});
    }
    if (rows.size() < shown.size())
        engine().log().error("StatsScreen: " + std::to_string(shown.size()) + " counts but " +
                             std::to_string(rows.size()) + " rows");
}

} // namespace quorbel
