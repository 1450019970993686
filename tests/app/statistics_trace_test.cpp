// The statistics of a recorded game, replayed by the real program, agree with the events
// its trace shows: one move a placement, a line for each 20 points a placement paid beyond
// its flat 5 and any colour bonus, one game a game over.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/stats/Statistics.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

using testing_support::readBytes;
using testing_support::runProgram;

struct FromTrace {
    std::int64_t moves = 0, lines = 0, bestClear = 0, longestClearRun = 0, games = 0, score = 0;
};

FromTrace countEvents(const std::filesystem::path& trace) {
    FromTrace out;
    std::ifstream in(trace);
    std::string text;
    bool bonus = false;
    std::int64_t run = 0;
    while (std::getline(in, text)) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (line.value("type", "") != "event") continue;
        const std::string name = line["name"];
        if (name == "CheckIfShapeCanBePlaced") bonus = false;
        if (name == "ShowBonusScreen") bonus = true;
        if (name == "GameOver") ++out.games;
        if (name != "AddScores") continue;
        const std::int64_t points = line["args"][0];
        const std::int64_t lines = (points - 5 - (bonus ? 50 : 0)) / 20;
        ++out.moves;
        out.score += points;
        out.lines += lines;
        out.bestClear = std::max(out.bestClear, lines);
        run = lines > 0 ? run + 1 : 0;
        out.longestClearRun = std::max(out.longestClearRun, run);
    }
    return out;
}

TEST(StatisticsOfAReplayedGame, MatchTheEventsOfItsTrace) {
    testing_support::TempFolder recorded, replayed, files;
    const std::string script = (files.path() / "game.txt").string();
    const std::string trace = (files.path() / "trace.jsonl").string();
    const auto played = runProgram({QUORBEL_BINARY, "--data-dir", recorded.path().string(),
                                    "--seed", "3", "autoplay", "1", "--record", script});
    ASSERT_EQ(played.status, 0) << played.output;
    const auto again = runProgram({QUORBEL_BINARY, "--data-dir", replayed.path().string(), "replay",
                                   script, "--trace", trace});
    ASSERT_EQ(again.status, 0) << again.output;

    const FromTrace events = countEvents(trace);
    ASSERT_EQ(events.games, 1);
    ASSERT_GT(events.lines, 0) << "a game that clears lines";
    const auto decoded = quorbel::decodeStatistics(readBytes(replayed.path() / "statistics.json"));
    ASSERT_TRUE(decoded.stats) << decoded.damage;
    const quorbel::Statistics& stats = *decoded.stats;
    EXPECT_EQ(stats.gamesPlayed, events.games);
    EXPECT_EQ(stats.moves, events.moves);
    EXPECT_EQ(stats.totalScore, events.score);
    EXPECT_EQ(stats.bestScore, events.score);
    EXPECT_EQ(stats.rows + stats.columns + stats.blocks, events.lines);
    EXPECT_EQ(stats.bestClear, events.bestClear);
    EXPECT_EQ(stats.longestClearRun, events.longestClearRun);
    EXPECT_GT(stats.secondsPlayed, 0);
    // The recording game counted the same.
    EXPECT_EQ(readBytes(recorded.path() / "statistics.json"),
              readBytes(replayed.path() / "statistics.json"));
}

} // namespace
