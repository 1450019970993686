// `quorbel saves`: what it prints, and that it changes nothing.
#include <sstream>

#include <gtest/gtest.h>

#include "app/saves_command.hpp"
#include "engine/storage/prefs.hpp"
#include "game/scoring/nrbf.hpp"
#include "support/temp_folder.hpp"

namespace quorbel::app {
namespace {

// Fills a temporary data folder with save files, prints it through printSaves and checks both the
// text and the returned status. Absent files count as normal and give status 0, while the tests
// with unreadable content expect 1. The files are written as raw bytes, so valid, hostile and
// broken content all take the same path.
class Saves : public ::testing::Test {
protected:
    testing_support::TempFolder data;
    // A wrong status is recorded without stopping, so the caller still gets the text to check.
    std::string print(int expectedStatus = 0) {
        std::ostringstream out;
        EXPECT_EQ(printSaves(data.path(), out), expectedStatus);
        return out.str();
    }
    void bestScore(const std::string& bytes) {
        std::filesystem::create_directories(data.path() / "saves");
        testing_support::writeBytes(data.path() / "saves/bsdat.dat", bytes);
    }
};

TEST_F(Saves, NothingSavedYet) {
    const std::string out = print();
    EXPECT_NE(out.find("Best score: none saved yet"), std::string::npos) << out;
    EXPECT_NE(out.find("Preferences: none saved yet"), std::string::npos) << out;
}

TEST_F(Saves, PrintsTheBestScoreAndEveryPreferenceInKeyOrder) {
    bestScore(scoring::nrbf::encodeBestScore(321));
    engine::Preferences::Entries entries;
    // The stored C++ type decides the kind that is printed, so the exact types matter here: int,
    // string and float.
    entries["ScoreCa"] = std::int32_t{250};
    entries["Sound"] = std::string("True");
    entries["Volume"] = 0.5f;
    testing_support::writeBytes(data.path() / "preferences.json",
                                engine::Preferences::serialize(entries));
    const std::string out = print();
    EXPECT_NE(out.find("Best score: 321\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Preferences: 3\n"), std::string::npos) << out;
    // Columns are padded to the longest entry plus two spaces. ScoreCa has 7 characters, so Sound
    // is followed by 4 spaces.
    const auto coins = out.find("ScoreCa  int     250");
    const auto sound = out.find("Sound    string  \"True\"");
    const auto volume = out.find("Volume   float   0.5");
    EXPECT_NE(coins, std::string::npos) << out;
    EXPECT_LT(coins, sound);
    EXPECT_LT(sound, volume);
}

TEST_F(Saves, KeysAndTextsReachTheTerminalWithoutControlCharacters) {
    engine::Preferences::Entries entries;
    // Holds terminal control sequences in both the key and the text, since either could reach the
    // output.
    entries["Name\x1b[2J"] = std::string("\x1b]0;owned\x07");
    entries["Z"] = std::int32_t{1};
    testing_support::writeBytes(data.path() / "preferences.json",
                                engine::Preferences::serialize(entries));
    const std::string out = print();
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    EXPECT_NE(out.find("  Name\\x1b[2J  string  \"\\x1b]0;owned\\x07\"\n"), std::string::npos)
        << out;
    // The width is counted after escaping: the first key prints as 11 characters, so Z is followed
    // by 12 spaces.
    EXPECT_NE(out.find("  Z            int     1\n"), std::string::npos) << out;
}

TEST_F(Saves, TheReasonADamagedFileIsUnreadableShowsItsBytesAsEscapes) {
    // Both leading bytes are control characters that the parser's error message may quote, so the
    // reason has to be escaped as well as the values.
    testing_support::writeBytes(data.path() / "preferences.json", "\x7f\x9b[2J");
    const std::string out = print(1);
    EXPECT_EQ(out.find_first_of("\x7f\x9b"), std::string::npos) << out;
    EXPECT_NE(out.find("Preferences: unreadable (not valid JSON"), std::string::npos) << out;
    EXPECT_NE(out.find("\\x7f"), std::string::npos) << out;
}

TEST_F(Saves, DamagedFilesAreReportedAndLeftAsTheyAre) {
    // With both files damaged, the run must report each one: the first failure may not hide the
    // second.
    bestScore("not a stream");
    testing_support::writeBytes(data.path() / "preferences.json", "{broken");
    // Taken after the damage is written and before printing, so any difference at the end comes
    // from printSaves.
    const auto before = testing_support::snapshot(data.path());
    const std::string out = print(1);
    EXPECT_NE(out.find("Best score: unreadable"), std::string::npos) << out;
    EXPECT_NE(out.find("Preferences: unreadable"), std::string::npos) << out;
    EXPECT_EQ(testing_support::snapshot(data.path()), before);
}

} // namespace
} // namespace quorbel::app
