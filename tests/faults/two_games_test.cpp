// Two games on one data folder. The game that holds the folder (here the test's own, holding
// the same lock the program takes) plays on; every other command that would write is
// refused in one line before it reads or writes anything, and the read-only commands still
// work. At the end the saved best and coins are what the player of the first game last saw.
// Apart from the lock, a best-score save never lowers the best already on disk.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/data_folder_lock.hpp"
#include "game/scoring/BestScoreSaves.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "game/scoring/nrbf.hpp"
#include "support/pointer.hpp"
#include "support/puzzle_fixture.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::runProgram;

struct SecondGame {
    const char* name;
    std::vector<std::string> args; ///< after the data folder
    std::map<std::string, std::optional<std::string>> environment;
};

std::vector<SecondGame> secondGames(const std::string& script, const std::string& png) {
    std::vector<SecondGame> games = {
        {"run", {"run", "Game", "--frames", "30"}, {}},
        {"autoplay", {"autoplay", "3"}, {}},
        {"replay", {"replay", script}, {}},
    };
#ifdef QUORBEL_HAVE_SDL
    const std::map<std::string, std::optional<std::string>> offscreen = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
    games.push_back({"screenshot", {"screenshot", png}, offscreen});
    // The window shows the notice and closes.
    games.push_back({"window", {"--renderer", "software", "--frames", "20"}, offscreen});
#else
    (void)png;
#endif
    return games;
}

class TwoGames : public testing_support::PuzzleFixture {};

TEST_F(TwoGames, TheSecondIsRefusedAndTheFirstSavesWhatItsPlayerSaw) {
    const engine::DataFolderLock lock(dataDir());
    ASSERT_EQ(lock.outcome(), engine::DataFolderLock::Outcome::Held) << lock.reason();
    // The first game: a best of 5 and 100 coins, saved.
    engine().prefs().setInt("ScoreCa", 100);
    occupyAllButTwoPerLine();
    deal(0, "single");
    drop(0, 0, 0);
    step(30);
    ASSERT_EQ(storedBestScore(), 5);
    ASSERT_FALSE(engine().prefs().dirty());

    testing_support::TempFolder scratch;
    const fs::path script = scratch.path() / "moves.txt";
    testing_support::writeBytes(script, "scene Game\nframes 30\n");
    const fs::path png = scratch.path() / "shot.png";
    const auto before = testing_support::snapshot(dataDir());
    for (const SecondGame& second : secondGames(script.string(), png.string())) {
        SCOPED_TRACE(second.name);
        std::vector<std::string> args = {QUORBEL_BINARY, "--data-dir", dataDir().string(), "--seed",
                                         "1"};
        args.insert(args.end(), second.args.begin(), second.args.end());
        const auto run = testing_support::RunningProgram(args, second.environment).waitAtMost(60);
        EXPECT_FALSE(run.hung);
        EXPECT_EQ(run.status, 1) << run.output;
        // The window may add a line about the sound device after it.
        EXPECT_TRUE(run.output.starts_with(
            "quorbel: the game is already running on the data folder " + dataDir().string() +
            "; close it first (this one ends without saving)\n"))
            << run.output;
        EXPECT_EQ(testing_support::snapshot(dataDir()), before) << "nothing written";
    }
    EXPECT_FALSE(fs::exists(png));

    // Reading does not need the folder to itself.
    for (const char* readOnly : {"saves", "reminders"}) {
        const auto run = runProgram({QUORBEL_BINARY, "--data-dir", dataDir().string(), readOnly});
        EXPECT_EQ(run.status, 0) << readOnly << ": " << run.output;
    }
    EXPECT_NE(runProgram({QUORBEL_BINARY, "--data-dir", dataDir().string(), "saves"})
                  .output.find("Best score: 5"),
              std::string::npos);

    // The first game plays on: a run of 10, its 3 coins collected.
    ASSERT_TRUE(load("Game")) << errors();
    step();
    playARunOfTen();
    waitForTheEnd();
    testing_support::BasicPointer<testing_support::PuzzleFixture> pointer(*this);
    pointer.click(pointer.over("Popup/Panel/CollectButton"));
    step(90);
    EXPECT_EQ(text("Canvas/BestScoreBar/BestText"), "10");
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 103);
    restart();
    EXPECT_EQ(storedBestScore(), 10) << "the best the first player saw";
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 103) << "the coins the first player saw";
}

TEST_F(TwoGames, TheLockGoesWithTheGameThatHeldIt) {
    {
        const engine::DataFolderLock first(dataDir());
        ASSERT_EQ(first.outcome(), engine::DataFolderLock::Outcome::Held);
        const engine::DataFolderLock second(dataDir());
        EXPECT_EQ(second.outcome(), engine::DataFolderLock::Outcome::Taken);
    }
    const auto run = runProgram(
        {QUORBEL_BINARY, "--data-dir", dataDir().string(), "run", "Game", "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(TwoGames, ABestScoreOnDiskIsNeverLowered) {
    // Another writer, which took no lock, saved a higher best meanwhile.
    struct Case {
        const char* name;
        std::int32_t onDisk, reached, saved;
    };
    for (const Case& c : {Case{"higher on disk", 50, 5, 50}, Case{"equal on disk", 5, 5, 5},
                          Case{"lower on disk", 2, 5, 5}}) {
        SCOPED_TRACE(c.name);
        restart();
        ASSERT_TRUE(load("Game")) << errors();
        step();
        std::filesystem::create_directories(dataDir() / "saves");
        testing_support::writeBytes(quorbel::BinaryDataStream::pathIn(dataDir(), "bsdat"),
                                    scoring::nrbf::encodeBestScore(c.onDisk));
        ASSERT_TRUE(engine().system<quorbel::BestScoreSaves>().save(
            quorbel::BestScoreData{c.reached}, "bsdat"));
        EXPECT_EQ(storedBestScore(), c.saved);
        EXPECT_EQ(errors(), "");
    }
}

} // namespace
