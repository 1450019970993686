// The statistics: counted from a puzzle's real moves (each kind of line apart, the best
// clear, the run of clearing moves, games and their scores), shown on the STATS screen,
// written so that neither a damaged file nor an older copy lowers them, and cleared by the
// developer wipe only.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/menus/DailyClock.hpp"
#include "game/menus/DailyRecord.hpp"
#include "game/stats/Statistics.hpp"
#include "game/stats/StatisticsSaves.hpp"
#include "support/puzzle_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

class StatisticsInPlay : public testing_support::PuzzleFixture {
protected:
    quorbel::Statistics onDisk() {
        const auto decoded = quorbel::decodeStatistics(readBytes(dataDir() / "statistics.json"));
        EXPECT_TRUE(decoded.stats) << decoded.damage;
        return decoded.stats.value_or(quorbel::Statistics{});
    }
    /// Three moves: a row and a column at once, then a block, then nothing.
    void clearARowAndAColumnThenABlockThenNothing() {
        for (int k = 1; k < 9; ++k)
            occupy({k, 9 * k});                   // row 0 and column 0, all but square 0
        occupy({30, 31, 32, 39, 41, 48, 49, 50}); // the centre block, all but square 40
        deal(0, "single");
        deal(1, "single");
        deal(2, "single");
        drop(0, 0, 0);
        drop(1, 4, 4);
        drop(2, 8, 8);
    }
    std::string row(int n, const char* part) {
        return object("Canvas/Card/Row" + std::to_string(n) + "/" + part)
            .getComponent<engine::TextLabel>()
            ->text();
    }
};

TEST_F(StatisticsInPlay, EachKindOfLineTheBestClearAndTheClearingRunAreCountedAndShown) {
    clearARowAndAColumnThenABlockThenNothing();
    ASSERT_TRUE(load("MainMenu")) << errors(); // leaving the puzzle writes the counts
    const quorbel::Statistics saved = onDisk();
    EXPECT_EQ(saved.moves, 3);
    EXPECT_EQ(saved.rows, 1);
    EXPECT_EQ(saved.columns, 1);
    EXPECT_EQ(saved.blocks, 1);
    EXPECT_EQ(saved.bestClear, 2);
    EXPECT_EQ(saved.longestClearRun, 2);
    EXPECT_EQ(saved.gamesPlayed, 0) << "no game over yet";

    ASSERT_TRUE(load("Stats")) << errors();
    step();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"GAMES PLAYED", "0"},
        {"TOTAL SCORE", "0"},
        // The best score file's: the run's 45 + 25 + 5 points beat the best while it lasted.
        {"AVERAGE SCORE", "0"},
        {"BEST SCORE", "75"},
        {"ROWS CLEARED", "1"},
        {"COLUMNS CLEARED", "1"},
        {"BLOCKS CLEARED", "1"},
        {"BEST CLEAR IN ONE MOVE", "2"},
        {"LONGEST CLEARING RUN", "2"},
        {"TIME PLAYED", "0 s"},
        {"LEVELS FINISHED", "0 / 6"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        EXPECT_EQ(row(n, "Name"), expected[i].first) << n;
        EXPECT_EQ(row(n, "Value"), expected[i].second) << n;
    }
    EXPECT_FALSE(object("Canvas/Card/Row12").activeSelf()) << "no stars, no daily streak";
    EXPECT_EQ(errors(), "");
}

TEST_F(StatisticsInPlay, TheDailyPuzzlesStreaksShowOnceADayWasPlayed) {
    using quorbel::daily::Date;
    for (const Date d : {Date{2025, 12, 20}, Date{2025, 12, 21}, Date{2025, 12, 22},
                         Date{2025, 12, 31}, Date{2026, 1, 1}})
        quorbel::daily::recordTry(engine().prefs(), d, 10);
    engine().system<quorbel::DailyClock>().setDate(Date{2026, 1, 2});
    ASSERT_TRUE(load("Stats")) << errors();
    step();
    std::map<std::string, std::string> shown;
    for (int n = 1; n <= 14; ++n)
        if (object("Canvas/Card/Row" + std::to_string(n)).activeSelf())
            shown[row(n, "Name")] = row(n, "Value");
    EXPECT_EQ(shown["DAILY STREAK"], "2") << "31 December and 1 January; today not played yet";
    EXPECT_EQ(shown["BEST DAILY STREAK"], "3");
}

TEST_F(StatisticsInPlay, AGameOverCountsTheGameAndItsScore) {
    playARunOfTen();
    // Written at the game over itself, before the popup's beat is over.
    const quorbel::Statistics saved = onDisk();
    EXPECT_EQ(saved.gamesPlayed, 1);
    EXPECT_EQ(saved.totalScore, 10);
    EXPECT_EQ(saved.bestScore, 10);
    EXPECT_EQ(saved.moves, 2);
    EXPECT_EQ(saved.rows + saved.columns + saved.blocks, 0);
    waitForTheEnd();
    EXPECT_TRUE(object("Popup").activeSelf());
    EXPECT_EQ(onDisk().gamesPlayed, 1) << "the popup counts no second game";
}

TEST_F(StatisticsInPlay, AnOlderCopyOnDiskNeverLowersTheCountsAndADamagedOneIsSetAside) {
    quorbel::Statistics more;
    more.moves = 500;
    more.gamesPlayed = 7;
    writeBytes(dataDir() / "statistics.json", quorbel::encodeStatistics(more));
    restart();
    ASSERT_TRUE(load("Game")) << errors();
    step();
    clearARowAndAColumnThenABlockThenNothing();
    // Meanwhile another copy writes fewer games but more moves than these counts hold:
    // each count keeps the larger.
    quorbel::Statistics other = more;
    other.gamesPlayed = 2;
    other.moves = 900;
    writeBytes(dataDir() / "statistics.json", quorbel::encodeStatistics(other));
    ASSERT_TRUE(load("MainMenu")) << errors();
    quorbel::Statistics saved = onDisk();
    EXPECT_EQ(saved.moves, 900);
    EXPECT_EQ(saved.gamesPlayed, 7);
    EXPECT_EQ(saved.rows, 1);

    writeBytes(dataDir() / "statistics.json", "{\"format\": \"quorbel-statistics\", \"vers");
    restart();
    EXPECT_EQ(engine().system<quorbel::StatisticsSaves>().stats(), quorbel::Statistics{});
    EXPECT_EQ(readBytes(dataDir() / "statistics.json.damaged-1"),
              "{\"format\": \"quorbel-statistics\", \"vers");
    EXPECT_NE(errors().find("statistics.json\" is damaged"), std::string::npos) << errors();
}

TEST_F(StatisticsInPlay, OnlyTheDeveloperWipeClearsThem) {
    clearARowAndAColumnThenABlockThenNothing();
    ASSERT_TRUE(load("MainMenu")) << errors();
    ASSERT_EQ(onDisk().moves, 3);
    const auto pressM = [this] {
        engine().input().queueKey(engine::Key::M, true);
        engine().input().queueKey(engine::Key::M, false);
        step(2);
    };
    pressM(); // a player's game: the key does nothing
    EXPECT_EQ(onDisk().moves, 3);
    restart(12345, true);
    ASSERT_TRUE(load("MainMenu")) << errors();
    step();
    pressM();
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "statistics.json"));
    EXPECT_EQ(engine().system<quorbel::StatisticsSaves>().stats(), quorbel::Statistics{});
}

} // namespace
