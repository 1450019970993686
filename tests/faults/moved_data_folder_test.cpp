// The data folder changes under the running game, which holds its lock: deleted, moved away,
// moved away with another folder put in its place (a backup restored), or its lock file
// removed (which would let a second game in). The game plays on with what it has in memory,
// says once (a line and a notice) that nothing more is saved, and writes nothing: neither
// the moved folder nor whatever now stands at the path gets its stale values, and no folder
// is made again. A folder moved away and back is the one locked: saving goes on.
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/data_folder_guard.hpp"
#include "engine/services/notifications.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/scoring/BestScoreSaves.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "support/pointer.hpp"
#include "support/puzzle_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using testing_support::snapshot;

struct MoveCase {
    const char* name;
    /// Changes the folder at `data`; `aside` is a free path to move it to.
    std::function<void(const fs::path& data, const fs::path& aside)> change;
    /// What the folder at `data` holds afterwards, from what it held before; nullopt: none.
    std::function<std::optional<Files>(const Files& before)> atPathAfter;
    const char* says; ///< in the error line
};

const Files kRestored = {{"preferences.json", "restored from a backup\n"}};

std::vector<MoveCase> moveCases() {
    const auto gone = [](const Files&) -> std::optional<Files> { return std::nullopt; };
    return {
        {"Deleted", [](const fs::path& data, const fs::path&) { fs::remove_all(data); }, gone,
         "is no longer the one this game opened"},
        {"MovedAway", [](const fs::path& data, const fs::path& aside) { fs::rename(data, aside); },
         gone, "is no longer the one this game opened"},
        {"ReplacedByABackup",
         [](const fs::path& data, const fs::path& aside) {
             fs::rename(data, aside);
             fs::create_directory(data);
             for (const auto& [name, bytes] : kRestored)
                 testing_support::writeBytes(data / name, bytes);
         },
         [](const Files&) -> std::optional<Files> { return kRestored; },
         "is no longer the one this game opened"},
        {"LockFileRemoved",
         [](const fs::path& data, const fs::path&) {
             fs::remove(data / engine::DataFolderLock::fileName);
         },
         [](const Files& before) -> std::optional<Files> {
             Files after = before;
             after.erase(std::string(engine::DataFolderLock::fileName));
             return after;
         },
         "was removed or replaced while the game ran"},
    };
}

class MovedDataFolder : public testing_support::PuzzleFixture,
                        public ::testing::WithParamInterface<MoveCase> {
public:
    void SetUp() override {
        PuzzleFixture::SetUp();
        lockTheFolder();
    }
    void lockTheFolder() {
        std::ostringstream said;
        ASSERT_EQ(quorbel::app::lockDataFolder(engine(), said),
                  engine::DataFolderLock::Outcome::Held)
            << said.str();
    }
    /// Saved before the change: a best of 5, 100 coins and the menu's reminders.
    Files saveSomething() {
        engine().prefs().setInt("ScoreCa", 100);
        occupyAllButTwoPerLine();
        deal(0, "single");
        drop(0, 0, 0);
        EXPECT_TRUE(load("MainMenu")) << errors();
        step(30);
        EXPECT_TRUE(load("Game")) << errors();
        step();
        EXPECT_EQ(storedBestScore(), 5);
        EXPECT_FALSE(engine().prefs().dirty());
        const Files before = snapshot(dataDir());
        EXPECT_TRUE(before.contains("notifications.json"));
        EXPECT_EQ(errors(), "");
        return before;
    }
    /// A run of 10 (a new best), its 3 coins collected, the next run begun and the menu's
    /// reminders scheduled again: each a save point.
    void playOn() {
        playARunOfTen();
        waitForTheEnd();
        testing_support::BasicPointer<PuzzleFixture> pointer(*this);
        pointer.click(pointer.over("Popup/Panel/CollectButton"));
        step(90);
        EXPECT_EQ(text("Canvas/BestScoreBar/BestText"), "10");
        EXPECT_TRUE(load("MainMenu")) << errors();
        step();
        runner().runSeconds(3);
        EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 103);
    }

    testing_support::TempFolder scratch;
};

TEST_P(MovedDataFolder, GetsNothingMoreAndTheGameSaysSoOnce) {
    const Files before = saveSomething();
    const fs::path aside = scratch.path() / "moved";
    GetParam().change(dataDir(), aside);
    const std::optional<Files> atPath = GetParam().atPathAfter(before);

    engine().prefs().setInt("ScoreCa", 101);
    EXPECT_FALSE(engine().prefs().flush()) << "not saved";
    ASSERT_NE(engine().log().playerNotices().current(), nullptr);
    EXPECT_EQ(*engine().log().playerNotices().current(),
              "Your saved game was moved or removed\nWhat you do now will not be saved");
    engine().prefs().setInt("ScoreCa", 100);
    playOn();

    const std::vector<std::string> lines = errorLines();
    ASSERT_EQ(lines.size(), 1u) << errors();
    EXPECT_TRUE(lines[0].starts_with("data folder: ")) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().says), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("nothing more is saved"), std::string::npos) << lines[0];
    EXPECT_TRUE(engine().prefs().dirty()) << "kept in memory";
    EXPECT_EQ(engine().system<quorbel::BestScoreSaves>().unsaved("bsdat")->score, 10);
    EXPECT_TRUE(engine().system<engine::Notifications>().dirty());

    stop(); // the engine's end tries once more
    if (fs::exists(aside)) {
        EXPECT_EQ(snapshot(aside), before) << "the moved folder lost nothing";
    }
    if (atPath) {
        EXPECT_EQ(snapshot(dataDir()), *atPath) << "what stands at the path is as it was";
    } else {
        EXPECT_FALSE(fs::exists(dataDir())) << "not made again";
    }
}

INSTANTIATE_TEST_SUITE_P(Each, MovedDataFolder, ::testing::ValuesIn(moveCases()),
                         [](const ::testing::TestParamInfo<MoveCase>& param) {
                             return std::string(param.param.name);
                         });

class MovedAndBack : public MovedDataFolder {};

TEST_F(MovedAndBack, IsTheFolderLockedAndGetsEverythingOnceBack) {
    const Files before = saveSomething();
    const fs::path aside = scratch.path() / "moved";
    fs::rename(dataDir(), aside);
    playOn();
    ASSERT_EQ(errorLines().size(), 1u) << errors();
    EXPECT_TRUE(engine().prefs().dirty());

    fs::rename(aside, dataDir());
    runner().runSeconds(1.5);
    EXPECT_EQ(errorLines().size(), 1u) << errors();
    EXPECT_FALSE(engine().prefs().dirty());
    EXPECT_FALSE(engine().system<quorbel::BestScoreSaves>().unsaved("bsdat"));
    EXPECT_FALSE(engine().system<engine::Notifications>().dirty());
    bool goesOn = false;
    for (const auto& line : engine().log().lines())
        goesOn = goesOn || line.text.ends_with("saving goes on");
    EXPECT_TRUE(goesOn);

    restart();
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 103);
    EXPECT_EQ(storedBestScore(), 10);
    EXPECT_EQ(errors(), "");
}

} // namespace
