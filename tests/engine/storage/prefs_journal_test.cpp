// Saves of a large preferences store: what a save writes is what changed, not the file, and
// the file with its journal always reads back as what the last save held.
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/cache_bytes.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/storage/prefs_journal.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Preferences;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;
namespace fs = std::filesystem;

/// One write the store asked for, as the write hook saw it.
struct Write {
    fs::path file;
    std::size_t bytes;
};

class PrefsJournalTest : public ::testing::Test {
protected:
    PrefsJournalTest() {
        log.setRecording(true);
        engine::setWriteHook([this](const fs::path& target, std::string_view bytes) {
            writes.push_back({target, bytes.size()});
            return refuse;
        });
    }
    ~PrefsJournalTest() override { engine::setWriteHook({}); }

    std::unique_ptr<Preferences> open() {
        auto prefs = std::make_unique<Preferences>(file, log);
        prefs->load();
        return prefs;
    }
    /// A store whose file holds `keys` keys, written whole, the writes so far forgotten.
    std::unique_ptr<Preferences> storeOf(int keys) {
        auto prefs = open();
        for (int i = 0; i < keys; ++i)
            prefs->setInt("Padding" + std::to_string(i), i);
        EXPECT_TRUE(prefs->flush());
        writes.clear();
        return prefs;
    }
    /// What placing one decoration sets, all in one frame.
    static void placeDecoration(Preferences& prefs, int n) {
        prefs.setFloat("Object3X" + std::to_string(n), 0.25f * static_cast<float>(n));
        prefs.setFloat("Object3Y" + std::to_string(n), -1.5f);
        prefs.setInt("ObjectCount3", n + 1);
        prefs.setInt("ScoreCa", 1000 - n);
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> result;
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) result.push_back(line.text);
        return result;
    }

    TempFolder folder;
    fs::path file = folder.path() / "prefs.json";
    fs::path journal = engine::prefs_journal::pathFor(file);
    engine::Log log;
    std::vector<Write> writes;
    int refuse = 0;
};

TEST_F(PrefsJournalTest, ASaveWritesWhatChangedWhateverTheFileHolds) {
    // The bytes each of 20 decorations' saves wrote, for a small file and a large one.
    std::vector<std::size_t> small, large;
    for (const int keys : {3000, 60000}) {
        auto prefs = storeOf(keys);
        ASSERT_GT(fs::file_size(file), Preferences::defaultJournalFrom);
        for (int n = 0; n < 20; ++n) {
            placeDecoration(*prefs, n);
            const std::size_t before = writes.size();
            prefs->tick(static_cast<double>(n)); // one frame: one save for the four sets
            ASSERT_EQ(writes.size(), before + 1) << "decoration " << n;
            EXPECT_EQ(writes.back().file, journal) << "decoration " << n;
            (keys == 3000 ? small : large).push_back(writes.back().bytes);
        }
        auto reopened = open();
        EXPECT_EQ(reopened->entries(), prefs->entries());
        EXPECT_EQ(reopened->getInt("ObjectCount3"), 20);
        EXPECT_TRUE(errors().empty()) << errors().front();
        fs::remove(file);
        fs::remove(journal);
        writes.clear();
    }
    // The first save makes the journal, whose first line names the file and its size (one
    // digit more for the large file).
    EXPECT_EQ(small.front() + 1, large.front());
    EXPECT_EQ(std::vector(small.begin() + 1, small.end()),
              std::vector(large.begin() + 1, large.end()));
    EXPECT_LT(large.back(), 200u);
}

TEST_F(PrefsJournalTest, ASmallFileIsWrittenWholeAndHasNoJournal) {
    auto prefs = storeOf(10);
    placeDecoration(*prefs, 0);
    ASSERT_TRUE(prefs->flush());
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes.back().file, file);
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(Preferences::parse(readBytes(file)).entries, prefs->entries());
}

TEST_F(PrefsJournalTest, TheFileIsWrittenWholeOnceTheJournalWouldOutgrowIt) {
    auto prefs = storeOf(20);
    prefs->setJournalFrom(0);
    prefs->setString("Name", "a journal");
    ASSERT_TRUE(prefs->flush());
    const std::size_t fileBytes = fs::file_size(file);
    writes.clear();
    int saves = 0;
    for (; saves < 100; ++saves) {
        prefs->setInt("Counter", saves);
        ASSERT_TRUE(prefs->flush());
        if (writes.back().file == file) break;
        EXPECT_LE(fs::file_size(journal), fileBytes) << "save " << saves;
    }
    EXPECT_EQ(writes.back().file, file) << "written whole";
    EXPECT_FALSE(fs::exists(journal)) << "the journal goes with it";
    EXPECT_GE(saves, 2) << "saves went to the journal before";
    EXPECT_EQ(open()->entries(), prefs->entries());
}

TEST_F(PrefsJournalTest, ASaveCutOffByAKillIsLeftOutAndTheNextSaveWritesWhole) {
    auto prefs = storeOf(3000);
    prefs->setInt("Coins", 1);
    ASSERT_TRUE(prefs->flush());
    prefs->setInt("Coins", 2);
    ASSERT_TRUE(prefs->flush());
    const auto saved = prefs->entries();
    prefs->setInt("Coins", 3);
    ASSERT_TRUE(prefs->flush());
    // The kill came while the last line was on its way to the disk.
    fs::resize_file(journal, fs::file_size(journal) - 5);

    auto reopened = open();
    EXPECT_EQ(reopened->entries(), saved);
    EXPECT_TRUE(errors().empty()) << errors().front();
    writes.clear();
    reopened->setInt("Coins", 4);
    ASSERT_TRUE(reopened->flush());
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes.back().file, file) << "not appended after the cut line";
    EXPECT_EQ(open()->getInt("Coins"), 4);
}

TEST_F(PrefsJournalTest, AJournalOfOtherContentIsLeftOutAndRemoved) {
    auto prefs = storeOf(3000);
    prefs->setInt("Coins", 1);
    ASSERT_TRUE(prefs->flush());
    const std::string stale = readBytes(journal);
    prefs->deleteKey("Padding7"); // a deletion after a journal's save: the file written whole
    prefs->setJournalFrom(Preferences::maxFileBytes);
    ASSERT_TRUE(prefs->flush());
    EXPECT_FALSE(fs::exists(journal));
    // The process ended after writing the file and before removing the journal.
    writeBytes(journal, stale);

    auto reopened = open();
    EXPECT_EQ(reopened->getInt("Coins"), 1);
    EXPECT_FALSE(reopened->hasKey("Padding7"));
    EXPECT_FALSE(fs::exists(journal)) << "removed at load: it could match the file one day";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(PrefsJournalTest, SavesUndoneToTheFileStartTheJournalAgainInsteadOfWritingTheFile) {
    auto prefs = storeOf(3000);
    const std::string original = readBytes(file);
    prefs->setInt("Padding1", -1);
    ASSERT_TRUE(prefs->flush());
    // A save refused by the disk: part of its line may be in the journal, so the next save
    // writes whole, and the values are those of the file again.
    prefs->setInt("Padding1", 1);
    refuse = ENOSPC;
    EXPECT_FALSE(prefs->flush());
    refuse = 0;
    writes.clear();
    ASSERT_TRUE(prefs->flush());
    ASSERT_EQ(writes.size(), 1u);
    // Writing the same file again would leave the old journal continuing it until removed:
    // a kill there would bring back Padding1 = -1.
    EXPECT_EQ(writes.back().file, journal);
    EXPECT_EQ(readBytes(file), original);
    EXPECT_EQ(open()->getInt("Padding1"), 1);
}

TEST_F(PrefsJournalTest, ADamagedJournalIsKeptAsideAndTheFileStillReads) {
    // A save that checks and holds no value, as only a hand could write it.
    const std::string json = R"({"set":{"Coins":{"int":"many"}},"delete":[]})";
    const std::string badSave =
        engine::cache_bytes::hexName(engine::cache_bytes::hashBytes(json)) + " " + json + "\n";
    const std::string journals[] = {
        "not a journal\n", "{\"format\":\"quorbel-preferences-journal\",\"version\":1}\n",
        "", // a journal that continues the file, with the save above
    };
    for (const std::string& bytes : journals) {
        SCOPED_TRACE(bytes);
        auto prefs = storeOf(3000);
        writeBytes(journal, bytes.empty() ? engine::prefs_journal::header(readBytes(file)) + badSave
                                          : bytes);
        auto reopened = open();
        EXPECT_EQ(reopened->entries(), prefs->entries());
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors().front().find("journal"), std::string::npos) << errors().front();
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_TRUE(fs::exists(journal.string() + ".damaged-1"));
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove(entry.path());
        log.clearLines();
    }
}

TEST_F(PrefsJournalTest, AnUnreadableJournalStopsEverySaveUntilItReads) {
    {
        auto prefs = storeOf(3000);
        prefs->setInt("Coins", 9);
        ASSERT_TRUE(prefs->flush());
    }
    const std::string saved = readBytes(journal);
    fs::remove(journal);
    fs::create_directory(journal); // not a regular file: it cannot be read
    auto prefs = open();
    EXPECT_TRUE(prefs->unreadable());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors().front().find(journal.string()), std::string::npos) << errors().front();
    const std::string fileBefore = readBytes(file);
    prefs->setInt("Coins", 1);
    EXPECT_FALSE(prefs->flush()) << "the journal may hold saves: nothing is written over them";
    EXPECT_EQ(readBytes(file), fileBefore);

    fs::remove(journal);
    writeBytes(journal, saved);
    EXPECT_TRUE(prefs->flush());
    EXPECT_FALSE(prefs->unreadable());
    // What was saved wins over what was set meanwhile, as when the file itself was unreadable.
    EXPECT_EQ(open()->getInt("Coins"), 9);
}

TEST_F(PrefsJournalTest, ContentAndJournalParseTogether) {
    auto prefs = storeOf(3000);
    placeDecoration(*prefs, 0);
    prefs->deleteKey("Padding9");
    ASSERT_TRUE(prefs->flush());
    const auto parsed = Preferences::parse(readBytes(file), readBytes(journal));
    EXPECT_FALSE(parsed.damage);
    EXPECT_FALSE(parsed.journalDamage);
    EXPECT_EQ(parsed.entries, prefs->entries());
    EXPECT_NE(Preferences::parse(readBytes(file)).entries, prefs->entries());
}

} // namespace
