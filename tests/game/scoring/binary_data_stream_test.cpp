// The best-score file: where it lives, what it holds, and how damage reads.
#include <gtest/gtest.h>

#include "game/scoring/BinaryDataStream.hpp"
#include "game/scoring/nrbf.hpp"
#include "support/game_harness.hpp"

namespace quorbel {
namespace {

namespace fs = std::filesystem;

class BestScoreFile : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    engine::Engine& engine() { return game.engine(); }
    fs::path saves() { return game.dataDir() / "saves"; }
    std::vector<std::string> debugLines() {
        std::vector<std::string> out;
        for (const auto& l : engine().log().lines())
            if (l.level == engine::LogLevel::Debug) out.push_back(l.text);
        return out;
    }
};

TEST_F(BestScoreFile, NothingExistsBeforeTheFirstSave) {
    EXPECT_FALSE(BinaryDataStream::Exist(engine(), "bsdat"));
    EXPECT_FALSE(fs::exists(saves()));
}

TEST_F(BestScoreFile, SaveThenReadGivesTheScoreBack) {
    BinaryDataStream::Save(engine(), BestScoreData{57}, "bsdat");
    EXPECT_TRUE(fs::is_directory(saves()));
    EXPECT_TRUE(fs::is_regular_file(saves() / "bsdat.dat"));
    EXPECT_TRUE(BinaryDataStream::Exist(engine(), "bsdat"));
    const auto read = BinaryDataStream::Read(engine(), "bsdat");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->score, 57);
    EXPECT_EQ(testing_support::readBytes(saves() / "bsdat.dat"),
              scoring::nrbf::encodeBestScore(57));
}

TEST_F(BestScoreFile, ASecondSaveReplacesTheFirstAndLeavesNoTemporaryFile) {
    BinaryDataStream::Save(engine(), BestScoreData{900}, "bsdat");
    BinaryDataStream::Save(engine(), BestScoreData{12}, "bsdat");
    EXPECT_EQ(BinaryDataStream::Read(engine(), "bsdat")->score, 12);
    EXPECT_EQ(std::distance(fs::directory_iterator(saves()), fs::directory_iterator()), 1);
}

TEST_F(BestScoreFile, AFileWrittenByAnotherBuildReads) {
    // A stream as another build's serialiser wrote it: library "Assembly-CSharp", ids 1 and 3.
    const std::string lib =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    std::string bytes = {0x00, 0x01, 0x00, 0x00, 0x00, '\xff', '\xff', '\xff', '\xff',
                         0x01, 0x00, 0x00, 0x00, 0x00, 0x00,   0x00,   0x00};
    bytes += std::string{0x0c, 0x03, 0x00, 0x00, 0x00} + static_cast<char>(lib.size()) + lib;
    bytes += std::string{0x05, 0x01, 0x00, 0x00, 0x00, 0x0d} + "BestScoreData";
    bytes += std::string{0x01, 0x00, 0x00, 0x00, 0x05} + "score";
    bytes += std::string{0x00, 0x08, 0x03, 0x00, 0x00, 0x00};
    bytes += std::string{'\x2a', 0x01, 0x00, 0x00, 0x0b}; // 298, then the end of the stream
    fs::create_directories(saves());
    testing_support::writeBytes(saves() / "bsdat.dat", bytes);
    const auto read = BinaryDataStream::Read(engine(), "bsdat");
    ASSERT_TRUE(read) << (debugLines().empty() ? "" : debugLines().back());
    EXPECT_EQ(read->score, 298);
}

TEST_F(BestScoreFile, DamagedFilesReadAsNothingAndAreKeptAside) {
    const std::string valid = scoring::nrbf::encodeBestScore(40);
    const std::string damaged[] = {"", "garbage that is no stream",
                                   valid.substr(0, valid.size() / 2), std::string(200000, '\x00')};
    fs::create_directories(saves());
    int copy = 0;
    for (const std::string& bytes : damaged) {
        engine().log().clearLines();
        testing_support::writeBytes(saves() / "bsdat.dat", bytes);
        EXPECT_FALSE(BinaryDataStream::Read(engine(), "bsdat"));
        const auto lines = debugLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("Read filed. Error: ")) << lines[0];
        EXPECT_GT(lines[0].size(), std::string("Read filed. Error: ").size());

        const fs::path kept = saves() / ("bsdat.dat.damaged-" + std::to_string(++copy));
        ASSERT_TRUE(fs::exists(kept)) << kept;
        EXPECT_EQ(testing_support::readBytes(kept), bytes);
        EXPECT_FALSE(BinaryDataStream::Exist(engine(), "bsdat"));
        EXPECT_EQ(game.errors(), "best score: file \"" + (saves() / "bsdat.dat").string() +
                                     "\" is damaged (" + lines[0].substr(19) +
                                     "); kept aside as \"" + kept.string() +
                                     "\"; the best score starts from 0\n");
    }
}

TEST_F(BestScoreFile, MissingFileAndOtherRecordTypesReachTheCaller) {
    EXPECT_THROW(static_cast<void>(BinaryDataStream::Read(engine(), "nothing")), StorageError);
    EXPECT_TRUE(debugLines().empty());

    std::string other = scoring::nrbf::encodeBestScore(3);
    const auto at = other.find("BestScoreData");
    other.replace(at, 13, "WorstScoreDat"); // same length, another class
    fs::create_directories(saves());
    testing_support::writeBytes(saves() / "bsdat.dat", other);
    EXPECT_THROW(static_cast<void>(BinaryDataStream::Read(engine(), "bsdat")), RecordTypeError);
}

TEST_F(BestScoreFile, TheNameIsUsedAsItStands) {
    BinaryDataStream::Save(engine(), BestScoreData{5}, "best score.v2");
    EXPECT_TRUE(fs::exists(saves() / "best score.v2.dat"));
    EXPECT_TRUE(BinaryDataStream::Exist(engine(), "best score.v2"));
    EXPECT_EQ(BinaryDataStream::Read(engine(), "best score.v2")->score, 5);
}

TEST_F(BestScoreFile, AFailedSaveThrowsAndKeepsTheOldFile) {
    BinaryDataStream::Save(engine(), BestScoreData{77}, "bsdat");
    fs::create_directories(saves() / "blocked.dat"); // a folder where the file should go
    EXPECT_THROW(BinaryDataStream::Save(engine(), BestScoreData{1}, "blocked"), StorageError);
    EXPECT_EQ(BinaryDataStream::Read(engine(), "bsdat")->score, 77);
}

} // namespace
} // namespace quorbel
