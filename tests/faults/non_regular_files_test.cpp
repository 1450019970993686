// Files in the data folder that are not files, and links planted to make the game write
// elsewhere.
// - A FIFO, a device or a folder where a data file should be: the real program neither
//   hangs nor writes over it; it says which file it refused and plays on, and `saves` and
//   `reminders` say the same and end.
// - A symbolic link at the temporary name of a file the game is about to write, pointing
//   outside the data folder: the save lands where it should and the link's target is left
//   untouched, for every file the game writes, the sprite cache included.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/services/notifications.hpp"
#include "engine/storage/atomic_file.hpp"
#include "game/scoring/BestScoreSaves.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "support/game_harness.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"
#ifdef QUORBEL_HAVE_SDL
#include "platform/sdl/raster_cache.hpp"
#endif

namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::writeBytes;

struct NonRegularFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

const std::vector<NonRegularFile>& nonRegularFiles() {
    static const std::vector<NonRegularFile> all = {
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
        {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
    };
    return all;
}

struct Reader {
    const char* path; ///< in the data folder
    std::vector<std::string> command;
    int status; ///< `saves` and `reminders` end with 1 for a file they cannot read, and
                ///< autoplay when it cannot save its best
};

TEST(NonRegularDataFiles, AreRefusedByNameWithoutHangingOrBeingWrittenOver) {
    const Reader readers[] = {
        {"preferences.json", {"run", "Game", "--frames", "30"}, 0},
        {"preferences.json", {"saves"}, 1},
        {"saves/bsdat.dat", {"autoplay", "1"}, 1},
        {"saves/bsdat.dat", {"saves"}, 1},
        {"notifications.json", {"run", "MainMenu", "--frames", "30"}, 0},
        {"notifications.json", {"reminders"}, 1},
    };
    for (const Reader& reader : readers) {
        for (const NonRegularFile& odd : nonRegularFiles()) {
            SCOPED_TRACE(std::string(reader.path) + " is " + odd.name + ", " +
                         reader.command.front());
            testing_support::TempFolder data;
            fs::create_directories(data.path() / "saves");
            const fs::path target = data.path() / reader.path;
            odd.make(target);
            const auto typeBefore = fs::symlink_status(target).type();
            std::vector<std::string> args = {QUORBEL_BINARY, "--data-dir", data.path().string()};
            args.insert(args.end(), reader.command.begin(), reader.command.end());

            const auto run = testing_support::RunningProgram(args).waitAtMost(60);
            ASSERT_FALSE(run.hung) << "hung on it: " << run.output;
            EXPECT_EQ(run.status, reader.status) << run.output;
            EXPECT_NE(run.output.find(target.string()), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("not a regular file"), std::string::npos) << run.output;
            EXPECT_EQ(fs::symlink_status(target).type(), typeBefore) << "left as it was";
        }
    }
}

/// One file the game writes, and how to make it write it.
struct WrittenFile {
    const char* name;
    fs::path (*file)(testing_support::GameHarness& game);
    std::function<void(testing_support::GameHarness& game)> write;
};

TEST(PlantedLinks, AtTheTemporaryNameAreNeverFollowed) {
    const std::vector<WrittenFile> files = {
        {"preferences",
         [](testing_support::GameHarness& game) { return game.engine().prefs().file(); },
         [](testing_support::GameHarness& game) {
             game.engine().prefs().setInt("ScoreCa", 7);
             ASSERT_TRUE(game.engine().prefs().flush()) << game.errors();
         }},
        {"best score",
         [](testing_support::GameHarness& game) {
             return quorbel::BinaryDataStream::pathOf(game.engine(), "bsdat");
         },
         [](testing_support::GameHarness& game) {
             ASSERT_TRUE(game.engine().system<quorbel::BestScoreSaves>().save(
                 quorbel::BestScoreData{7}, "bsdat"))
                 << game.errors();
         }},
        {"reminders",
         [](testing_support::GameHarness& game) {
             return game.engine().system<engine::Notifications>().file();
         },
         [](testing_support::GameHarness& game) {
             auto& notifications = game.engine().system<engine::Notifications>();
             notifications.registerChannel({"c", "n", "d", engine::NotificationImportance::Low});
             ASSERT_TRUE(notifications.flush()) << game.errors();
         }},
    };
    for (const WrittenFile& written : files) {
        SCOPED_TRACE(written.name);
        testing_support::GameHarness game;
        testing_support::TempFolder outside;
        const fs::path victim = outside.path() / "victim";
        writeBytes(victim, "the player's other file");
        const fs::path target = written.file(game);
        fs::create_directories(target.parent_path());
        fs::create_symlink(victim, engine::temporaryPathFor(target));

        written.write(game);
        EXPECT_EQ(readBytes(victim), "the player's other file");
        EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
        EXPECT_FALSE(fs::exists(fs::symlink_status(engine::temporaryPathFor(target))));
    }
}

#ifdef QUORBEL_HAVE_SDL
TEST(PlantedLinks, AtTheSpriteCachesTemporaryNameAreNeverFollowed) {
    testing_support::TempFolder cacheFolder, outside;
    engine::sdl::RasterCache cache(cacheFolder.path());
    engine::sdl::Pixels pixels;
    pixels.width = pixels.height = 512;
    pixels.data.assign(512 * 512, engine::sdl::Rgba{1, 2, 3, 255});
    ASSERT_TRUE(cache.store("sprites/backdrop.svg", "<svg/>", 512, 512, pixels));
    const fs::path entry = fs::directory_iterator(cacheFolder.path())->path();
    const fs::path victim = outside.path() / "victim";
    writeBytes(victim, "the player's other file");
    fs::create_symlink(victim, engine::temporaryPathFor(entry));

    pixels.data.assign(512 * 512, engine::sdl::Rgba{9, 9, 9, 255});
    engine::sdl::RasterCache again(cacheFolder.path());
    EXPECT_TRUE(again.store("sprites/backdrop.svg", "<svg/>", 512, 512, pixels));
    EXPECT_EQ(readBytes(victim), "the player's other file");
    const auto kept = again.load("sprites/backdrop.svg", "<svg/>", 512, 512);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->at(0, 0).r, 9);
}
#endif

} // namespace
