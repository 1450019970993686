// Readers bounded in depth, size and work, as the real program meets hostile files.
// - JSON nested 200 000 levels deep (a 400 KB file) in every kind of file: an asset is a
//   load error naming the file, a data file is kept aside as damaged; never a crash.
// - Preferences near the size and key limits: what the reader accepts is saved back;
//   what could not be saved back is refused as damaged when read.
// - Sound descriptions: the stated duration must match, the synthesis work is bounded and a
//   render stops when asked.
// - Pictures that are links to a device: refused, not read until memory runs out.
// - Thousands of overdue reminders: a few shown, not one process each.
// - Scene data that would make 10^8 objects, or a board of another size: a load error naming
//   the file (and the field), at once.
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/synth.hpp"
#include "engine/services/notifications.hpp"
#include "engine/storage/json_text.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/storage/prefs_journal.hpp"
#include "platform/headless/headless_presenter.hpp"
#include "support/game_harness.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::runProgram;
using testing_support::writeBytes;

std::string deeplyNested(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

struct NestedFile {
    const char* path;
    bool asset; ///< in the assets folder (a load error), else in the data folder (damaged)
};

TEST(DeeplyNestedJson, IsALoadErrorOrADamagedFileNeverACrash) {
    const std::string deep = deeplyNested(200'000);
    const NestedFile files[] = {
        {"scenes/Game.scene.json", true},          {"templates/square.json", true},
        {"data/shapes/single.asset.json", true},   {"data/themes.asset.json", true},
        {"sounds/Click.json", true},               {"build.json", true},
        {"preferences.json", false},               {"notifications.json", false},
    };
    for (const NestedFile& file : files) {
        SCOPED_TRACE(file.path);
        testing_support::TempFolder assets, data;
        fs::copy(QUORBEL_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
        const fs::path target = (file.asset ? assets.path() : data.path()) / file.path;
        writeBytes(target, deep);
        const auto run =
            runProgram({QUORBEL_BINARY, "--assets", assets.path().string(), "--data-dir",
                        data.path().string(), "run", file.asset ? "Game" : "MainMenu",
                        "--frames", "5"});
        const std::string says =
            "nested deeper than " + std::to_string(engine::maxJsonDepth) + " levels";
        EXPECT_NE(run.output.find(says), std::string::npos) << run.output.substr(0, 400);
        EXPECT_NE(run.output.find(file.path), std::string::npos) << run.output.substr(0, 400);
        if (file.asset) {
            EXPECT_EQ(run.status, 1) << "refused, not crashed: " << run.output.substr(0, 400);
        } else {
            EXPECT_EQ(run.status, 0) << run.output.substr(0, 400);
            EXPECT_TRUE(readBytes(target.string() + ".damaged-1") == deep);
        }
    }
}

/// The game's assets, with the Game scene's file changed by `change`.
struct ChangedGameScene {
    template <class Change> explicit ChangedGameScene(Change change) {
        fs::copy(QUORBEL_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
        const fs::path file = assets.path() / "scenes/Game.scene.json";
        nlohmann::json scene = nlohmann::json::parse(readBytes(file));
        change(scene);
        writeBytes(file, scene.dump());
    }
    testing_support::ProgramOutcome run() {
        return testing_support::RunningProgram({QUORBEL_BINARY, "--assets", assets.path().string(),
                                                "--data-dir", data.path().string(), "run", "Game",
                                                "--frames", "5"})
            .waitAtMost(120);
    }
    testing_support::TempFolder assets, data;
};

TEST(SceneData, ThatWouldExplodeIsALoadErrorNamingTheFileAtOnce) {
    // Nine templates under 1 KB, each holding ten instances of the next: 10^8 objects.
    ChangedGameScene game([](nlohmann::json& scene) {
        scene["objects"].push_back({{"instance", "templates/tens-9.json"}, {"name", "Tens"}});
    });
    writeBytes(game.assets.path() / "templates/tens-0.json", R"({"template": {"name": "T"}})");
    for (int k = 1; k <= 9; ++k) {
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < 10; ++i)
            children.push_back({{"instance", "templates/tens-" + std::to_string(k - 1) + ".json"},
                                {"name", "c" + std::to_string(i)}});
        const std::string text =
            nlohmann::json{{"template", {{"name", "T"}, {"children", children}}}}.dump();
        ASSERT_LT(text.size(), 1024u);
        writeBytes(game.assets.path() / ("templates/tens-" + std::to_string(k) + ".json"), text);
    }
    const auto run = game.run();
    ASSERT_FALSE(run.hung) << run.output.substr(0, 400);
    EXPECT_EQ(run.status, 1) << "refused, not crashed: " << run.output.substr(0, 400);
    EXPECT_NE(run.output.find("scenes/Game.scene.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("templates/tens-5.json: object 'T/c4': the file makes more than"),
              std::string::npos)
        << run.output;
}

TEST(SceneData, ABoardOfAnotherSizeIsALoadErrorNamingTheField) {
    for (const auto& [field, value] : {std::pair{"rows", 100000}, std::pair{"columns", 10}}) {
        SCOPED_TRACE(field);
        ChangedGameScene game([field = field, value = value](nlohmann::json& scene) {
            for (auto& root : scene["objects"]) {
                if (!root.contains("children")) continue;
                for (auto& child : root["children"])
                    if (child["name"] == "Board")
                        for (auto& component : child["components"])
                            if (component["type"] == "Grid") component["fields"][field] = value;
            }
        });
        const auto run = game.run();
        ASSERT_FALSE(run.hung) << run.output.substr(0, 400);
        EXPECT_EQ(run.status, 1) << run.output.substr(0, 400);
        EXPECT_NE(run.output.find("scenes/Game.scene.json: object 'Canvas/Board', component Grid: "
                                  "field '" +
                                  std::string(field) + "': expected 9, got the number " +
                                  std::to_string(value)),
                  std::string::npos)
            << run.output.substr(0, 400);
    }
}

/// A preferences file of `keys` keys of `keyBytes` bytes, each holding `value` as written
/// by hand.
std::string preferencesFile(std::size_t keys, std::size_t keyBytes, const std::string& value) {
    std::string text = R"({"format": "quorbel-preferences", "version": 1, "values": {)";
    for (std::size_t i = 0; i < keys; ++i) {
        std::string key = std::to_string(i);
        key.insert(0, keyBytes - key.size(), 'k');
        text += (i ? "," : "") + ("\"" + key + "\":") + value;
    }
    return text + "}}";
}

struct LargePreferences {
    const char* name;
    std::string content;
    const char* damage; ///< what the damaged line says, or nullptr when it is accepted
};

TEST(LargePreferences, AreSavedBackWhenAcceptedAndRefusedWhenTheyCouldNotBe) {
    const LargePreferences cases[] = {
        // Readable only in the compact form: once refused by the writer, for good.
        {"60 000 keys", preferencesFile(60'000, 40, R"({"int":1})"), nullptr},
        {"a key too many", preferencesFile(engine::Preferences::maxKeys + 1, 6, R"({"int":1})"),
         "more than 65536 keys"},
        // Under the size limit as written by hand, over it as the game writes "1.0".
        {"over the limit written out", preferencesFile(63'000, 50, R"({"float":1})"),
         "written out it would take"},
    };
    for (const LargePreferences& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.content.size(), engine::Preferences::maxFileBytes);
        testing_support::TempFolder data;
        const fs::path file = data.path() / "preferences.json";
        writeBytes(file, c.content);
        // The run's start sets the coins, so it saves.
        const auto run = runProgram({QUORBEL_BINARY, "--data-dir", data.path().string(), "run",
                                     "Game", "--frames", "30"});
        EXPECT_EQ(run.status, 0) << run.output.substr(0, 400);
        // A large file's saves go to its journal: the two are read together, as the game does.
        const fs::path journal = engine::prefs_journal::pathFor(file);
        const auto saved = engine::Preferences::parse(
            readBytes(file), fs::exists(journal) ? readBytes(journal) : std::string());
        ASSERT_FALSE(saved.damage) << *saved.damage;
        ASSERT_FALSE(saved.journalDamage) << *saved.journalDamage;
        EXPECT_TRUE(saved.entries.contains("ScoreCa")) << "saved: " << run.output.substr(0, 400);
        if (c.damage) {
            EXPECT_NE(run.output.find(c.damage), std::string::npos) << run.output.substr(0, 400);
            EXPECT_TRUE(readBytes(file.string() + ".damaged-1") == c.content);
        } else {
            EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output.substr(0, 400);
            EXPECT_EQ(saved.entries.size(), 60'001u);
        }
    }
}

TEST(SoundDescriptions, AreBoundedInWorkAndDuration) {
    struct Case {
        const char* name;
        nlohmann::json description;
        const char* says;
    };
    const nlohmann::json tone = {{"wave", "sine"}, {"freq", 440}};
    const Case cases[] = {
        {"ten minutes in three layers", {{"duration", 600}, {"layers", {tone, tone, tone}}},
         "over the limit of 1200 s"},
        {"a looping note of 10000 beats",
         {{"duration", 1},
          {"loop", true},
          {"tempo", 60},
          {"notes", {{{"at", 0}, {"len", 10000}, {"pitch", 60}}}}},
         "over the limit of 1200 s"},
        {"the game's music", nlohmann::json::parse(readBytes(
                                 fs::path(QUORBEL_ASSETS_DIR) / "sounds/music.json"))["fields"]["synth"],
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.says) {
            EXPECT_LE(engine::Synth(c.description).workSeconds(), engine::Synth::MaxWorkSeconds);
            continue;
        }
        try {
            const engine::Synth synth(c.description);
            ADD_FAILURE() << "accepted, " << synth.workSeconds() << " s of work";
        } catch (const engine::SynthError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }

    // A clip that says it lasts other than its description is refused when loaded.
    testing_support::TempFolder assets, data;
    fs::copy(QUORBEL_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
    const fs::path click = assets.path() / "sounds/Click.json";
    auto clip = nlohmann::json::parse(readBytes(click));
    clip["fields"]["duration"] = 600;
    writeBytes(click, clip.dump());
    const auto run = runProgram({QUORBEL_BINARY, "--assets", assets.path().string(),
                                 "--data-dir", data.path().string(), "run", "Game"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("sounds/Click.json: field 'duration'"), std::string::npos)
        << run.output;
}

TEST(SoundDescriptions, ARenderStopsWhenAsked) {
    // The longest render allowed: many seconds of work, which closing the window must not
    // wait for.
    const nlohmann::json tone = {{"wave", "saw"}, {"freq", 220}};
    const engine::Synth synth({{"duration", 600}, {"layers", {tone, tone}}});
    std::atomic<bool> stop = false;
    bool stopped = false;
    std::thread render([&] {
        try {
            static_cast<void>(synth.render(44100, 2, &stop));
        } catch (const engine::SynthStopped&) {
            stopped = true;
        }
    });
    stop = true;
    render.join();
    EXPECT_TRUE(stopped);
}

#ifdef QUORBEL_HAVE_SDL
TEST(PictureFiles, ThatAreLinksToADeviceAreRefusedNotReadForEver) {
    testing_support::TempFolder assets, data;
    fs::copy(QUORBEL_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(assets.path() / "sprites")) {
        if (!entry.is_regular_file()) continue;
        fs::remove(entry.path());
        fs::create_symlink("/dev/zero", entry.path());
    }
    const fs::path png = data.path() / "shot.png";
    const auto run =
        testing_support::RunningProgram(
            {QUORBEL_BINARY, "--assets", assets.path().string(), "--data-dir",
             (data.path() / "data").string(), "screenshot", png.string(), "--frames", "3"},
            {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}})
            .waitAtMost(120);
    ASSERT_FALSE(run.hung) << run.output.substr(0, 400);
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 400);
    EXPECT_NE(run.output.find("not a regular file"), std::string::npos)
        << run.output.substr(0, 400);
    EXPECT_TRUE(fs::exists(png));
}
#endif

TEST(OverdueReminders, AreCoalescedIntoAFewNotifications) {
    struct Case {
        const char* name;
        int overdue;
        bool sameText;
        std::size_t shown;
    };
    for (const Case& c : {Case{"two", 2, false, 2u}, Case{"three thousand", 3000, false, 3u},
                          Case{"three thousand alike", 3000, true, 1u}}) {
        SCOPED_TRACE(c.name);
        testing_support::GameHarness game;
        engine::Notifications::ParseResult state;
        state.channels = {{"c", "n", "d", engine::NotificationImportance::Default}};
        for (int i = 0; i < c.overdue; ++i) {
            engine::Reminder r{c.sameText ? "Come back" : "Reminder " + std::to_string(i), "text",
                               engine::WallTime(std::chrono::milliseconds(1000 + i)), "c", "g"};
            state.reminders.push_back({i + 1, r});
        }
        writeBytes(game.dataDir() / "notifications.json",
                   engine::Notifications::serialize(state.channels, state.reminders,
                                                    c.overdue + 1));
        auto& notifications = game.engine().system<engine::Notifications>();
        ASSERT_TRUE(game.load("MainMenu")) << game.errors();
        game.step(3);
        const auto* presenter =
            dynamic_cast<const engine::HeadlessNotificationPresenter*>(&notifications.presenter());
        ASSERT_NE(presenter, nullptr);
        ASSERT_EQ(presenter->presented().size(), c.shown);
        EXPECT_EQ(presenter->presented().back().reminder.title,
                  c.sameText ? "Come back" : "Reminder " + std::to_string(c.overdue - 1))
            << "the latest is shown";
        EXPECT_TRUE(notifications.pending().size() <= 2u) << "the overdue ones are used up";
    }
}

} // namespace
