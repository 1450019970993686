// `quorbel export` and `quorbel import`, through the real program: progress carried from one
// data folder to another reads the same in `quorbel saves`; a damaged or foreign file, or an
// import that would lose something nobody confirmed, changes nothing.
#include <gtest/gtest.h>

#include "engine/storage/data_folder_lock.hpp"
#include "engine/storage/prefs.hpp"
#include "game/progress/progress_file.hpp"
#include "game/scoring/SavedRun.hpp"
#include "game/scoring/nrbf.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

using testing_support::readBytes;
using testing_support::runProgram;
using testing_support::snapshot;
using testing_support::writeBytes;

quorbel::SavedRun runWithScore(std::int32_t score) {
    quorbel::SavedRun run;
    run.score = score;
    run.board[10] = quorbel::Config::SquareColor::Mint;
    run.themeThreshold = score + 5;
    run.pieces = {{"data/shapes/single.asset.json",
                   true,
                   {-340, -720, 0},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f}}};
    run.random = {0x1234567890abcdefull, 0x9e3779b97f4a7c15ull};
    return run;
}

class ProgressTransfer : public ::testing::Test {
protected:
    testing_support::TempFolder home, phone, files;

    testing_support::ProgramOutcome quorbel(const testing_support::TempFolder& data,
                                            std::vector<std::string> args) {
        args.insert(args.begin(), {QUORBEL_BINARY, "--data-dir", data.path().string()});
        return runProgram(args);
    }
    /// `quorbel saves` without its first line, which names the folder.
    std::string saves(const testing_support::TempFolder& data) {
        const auto shown = quorbel(data, {"saves"});
        EXPECT_EQ(shown.status, 0) << shown.output;
        return shown.output.substr(shown.output.find('\n') + 1);
    }
    std::string exported(const testing_support::TempFolder& data, const std::string& name) {
        const std::string file = (files.path() / name).string();
        const auto done = quorbel(data, {"export", file});
        EXPECT_EQ(done.status, 0) << done.output;
        return file;
    }
    void bestScore(const testing_support::TempFolder& data, std::int32_t score) {
        std::filesystem::create_directories(data.path() / "saves");
        writeBytes(data.path() / "saves/bsdat.dat", scoring::nrbf::encodeBestScore(score));
    }
    /// Real progress: games played by the game's own player, and a run left to continue.
    void playSomeGames(const testing_support::TempFolder& data) {
        const auto played = quorbel(data, {"--seed", "7", "autoplay", "3"});
        ASSERT_EQ(played.status, 0) << played.output;
        // What the menus would have added: coins, a skin, a decoration, a finished level.
        auto prefs = engine::Preferences::parse(readBytes(data.path() / "preferences.json"));
        ASSERT_FALSE(prefs.damage) << *prefs.damage;
        prefs.entries["ScoreCa"] = std::int32_t{1200};
        prefs.entries["Buy_3"] = std::int32_t{1};
        prefs.entries["UseCoin"] = std::int32_t{3};
        prefs.entries["ObjectCount2"] = std::int32_t{1};
        prefs.entries["Object20X2"] = -1.25f;
        prefs.entries["Object20Y2"] = 0.1f;
        prefs.entries["LevelDone_2"] = std::int32_t{1};
        prefs.entries["levelAt"] = std::int32_t{3};
        writeBytes(data.path() / "preferences.json", engine::Preferences::serialize(prefs.entries));
        writeBytes(data.path() / "run.json", quorbel::encodeRun(runWithScore(40)));
    }
};

TEST_F(ProgressTransfer, AnImportedExportReadsTheSameInSavesAndExportsToTheSameFile) {
    playSomeGames(home);
    const std::string before = saves(home);
    ASSERT_NE(before.find("Best score: "), std::string::npos);
    ASSERT_EQ(before.find("Best score: none"), std::string::npos) << before;
    ASSERT_NE(before.find("Statistics:\n  gamesPlayed      3\n"), std::string::npos) << before;
    const std::string file = exported(home, "home.json");

    const auto imported = quorbel(phone, {"import", file, "--yes"});
    ASSERT_EQ(imported.status, 0) << imported.output;
    EXPECT_NE(imported.output.find("Imported."), std::string::npos) << imported.output;
    EXPECT_EQ(saves(phone), before);
    EXPECT_EQ(readBytes(phone.path() / "run.json"), readBytes(home.path() / "run.json"));
    // And back: the phone's export is the same file, byte for byte.
    EXPECT_EQ(readBytes(exported(phone, "phone.json")), readBytes(file));
    EXPECT_EQ(saves(home), before);
}

TEST_F(ProgressTransfer, WithoutYesItShowsWhatWouldBeReplacedAndChangesNothing) {
    playSomeGames(home);
    const std::string file = exported(home, "home.json");
    bestScore(phone, 0);
    const auto was = snapshot(phone.path());
    const auto asked = quorbel(phone, {"import", file});
    EXPECT_EQ(asked.status, 1);
    EXPECT_NE(asked.output.find("Best score: 0 -> "), std::string::npos) << asked.output;
    EXPECT_NE(asked.output.find("Coins: 0 -> 1200"), std::string::npos) << asked.output;
    EXPECT_NE(asked.output.find("Saved run: none -> score 40"), std::string::npos) << asked.output;
    EXPECT_NE(asked.output.find("nothing changed: give --yes"), std::string::npos) << asked.output;
    EXPECT_EQ(snapshot(phone.path()), was);
}

struct Damage {
    const char* name;
    std::string (*change)(std::string);
    const char* said;
};

class DamagedProgressFile : public ProgressTransfer,
                            public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedProgressFile, IsRefusedWithALineAndChangesNothing) {
    playSomeGames(home);
    const std::string file = exported(home, "home.json");
    writeBytes(file, GetParam().change(readBytes(file)));
    bestScore(phone, 12);
    writeBytes(phone.path() / "run.json", quorbel::encodeRun(runWithScore(3)));
    const auto was = snapshot(phone.path());
    const std::string savesBefore = saves(phone);

    const auto refused = quorbel(phone, {"import", file, "--yes", "--accept-loss"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("quorbel: import: nothing changed: "), std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find(GetParam().said), std::string::npos) << refused.output;
    EXPECT_EQ(refused.output.find("Imported."), std::string::npos) << refused.output;
    EXPECT_EQ(snapshot(phone.path()), was);
    EXPECT_EQ(saves(phone), savesBefore);
}

std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string coinsEdited(std::string text) {
    return replaceFirst(text, "\"int\": ", "\"int\": 9");
}
std::string cutShort(std::string text) {
    return text.substr(0, text.size() / 2);
}
std::string anotherFormat(std::string text) {
    return replaceFirst(text, "quorbel-progress", "quorbel-run");
}
std::string notJson(std::string) {
    return "\x89PNG\r\n";
}
// The top-level version is the document's last member; the run's own comes before it.
std::string newerVersion(std::string text) {
    const std::string from = "\"version\": 1";
    const auto at = text.rfind(from);
    if (at != std::string::npos) text.replace(at, from.size(), "\"version\": 2");
    return text;
}
std::string emptied(std::string) {
    return {};
}

std::string damageName(const ::testing::TestParamInfo<Damage>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedProgressFile,
    ::testing::Values(Damage{"CoinsEdited", coinsEdited, "the checksum does not match"},
                      Damage{"CutShort", cutShort, "not valid JSON"},
                      Damage{"AnotherFormat", anotherFormat,
                             "\"format\" is not \"quorbel-progress\""},
                      Damage{"NotJson", notJson, "is not a Quorbel progress file"},
                      Damage{"NewerVersion", newerVersion, "\"version\" is not 1"},
                      Damage{"Empty", emptied, "not valid JSON"}),
    damageName);

TEST_F(ProgressTransfer, AMissingFileIsRefused) {
    const auto refused = quorbel(phone, {"import", (files.path() / "none.json").string(), "--yes"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("nothing changed: no file"), std::string::npos) << refused.output;
}

TEST_F(ProgressTransfer, AnImportThatLowersTheBestNeedsItsLossAccepted) {
    bestScore(home, 90);
    const std::string file = exported(home, "home.json");
    bestScore(phone, 500);
    const auto was = snapshot(phone.path());

    const auto refused = quorbel(phone, {"import", file, "--yes"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("Best score: 500 -> 90"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("This lowers the best score."), std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("give --accept-loss"), std::string::npos) << refused.output;
    EXPECT_EQ(snapshot(phone.path()), was);

    const auto accepted = quorbel(phone, {"import", file, "--yes", "--accept-loss"});
    EXPECT_EQ(accepted.status, 0) << accepted.output;
    EXPECT_NE(saves(phone).find("Best score: 90\n"), std::string::npos);
}

TEST_F(ProgressTransfer, AnImportThatThrowsAwayTheSavedRunNeedsItsLossAccepted) {
    bestScore(home, 500);
    const std::string file = exported(home, "home.json");
    bestScore(phone, 100);
    writeBytes(phone.path() / "run.json", quorbel::encodeRun(runWithScore(40)));
    const auto was = snapshot(phone.path());

    const auto refused = quorbel(phone, {"import", file, "--yes"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("Saved run: score 40 -> none"), std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("This throws away the saved run."), std::string::npos)
        << refused.output;
    EXPECT_EQ(snapshot(phone.path()), was);

    EXPECT_EQ(quorbel(phone, {"import", file, "--yes", "--accept-loss"}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(phone.path() / "run.json"));
}

TEST_F(ProgressTransfer, AFolderARunningGameHoldsIsLeftAlone) {
    bestScore(home, 500);
    const std::string file = exported(home, "home.json");
    const engine::DataFolderLock running(phone.path());
    ASSERT_EQ(running.outcome(), engine::DataFolderLock::Outcome::Held);
    const auto was = snapshot(phone.path());
    const auto refused = quorbel(phone, {"import", file, "--yes"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("nothing changed"), std::string::npos) << refused.output;
    EXPECT_EQ(snapshot(phone.path()), was);
}

TEST_F(ProgressTransfer, ADamagedSaveIsNotExportedAsIfNothingWereSaved) {
    writeBytes(home.path() / "preferences.json", "{broken");
    const std::string file = (files.path() / "home.json").string();
    const auto refused = quorbel(home, {"export", file});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("export: nothing written"), std::string::npos) << refused.output;
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
