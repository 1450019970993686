// Every scene of the build list, every template (and scene template) and every data asset of the
// real assets folder loads without an error, so broken data cannot land.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/scene/assets.hpp"
#include "engine/scene/scene_file.hpp"
#include "support/game_harness.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::GameHarness;

// Walks the build list and the asset folders on disk and loads each entry through the engine, with
// a new harness for each test. Files found on disk are first turned into paths relative to the
// assets folder with forward slashes, the form in which the engine is asked for them. Load errors
// of templates and data files are recorded file by file, so one run can report several broken
// ones.
std::string assetPathOf(const fs::path& file) {
    return fs::relative(file, QUORBEL_ASSETS_DIR).generic_string();
}

TEST(Assets, EverySceneOfTheBuildListLoadsAndRuns) {
    GameHarness game;
    const auto scenes = game.engine().assets().buildList();
    // An empty list would let the loop below pass without loading anything.
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        EXPECT_TRUE(game.load(scene)) << scene << ": " << game.errors();
        // Runs two steps so that errors which appear only once the scene is running are caught as
        // well.
        game.step(2);
        EXPECT_EQ(game.errors(), "") << scene;
    }
}

TEST(Assets, EverySceneFileIsInTheBuildList) {
    GameHarness game;
    for (const auto& entry : fs::directory_iterator(fs::path(QUORBEL_ASSETS_DIR) / "scenes")) {
        const std::string name = entry.path().filename().string();
        // Must stop the test here: the subtraction below would wrap round for a name shorter than
        // the suffix.
        ASSERT_TRUE(name.ends_with(".scene.json")) << name;
        const std::string scene = name.substr(0, name.size() - std::string(".scene.json").size());
        EXPECT_GE(game.engine().assets().buildIndexOf(scene), 0) << scene;
    }
}

TEST(Assets, EveryTemplateBuilds) {
    GameHarness game;
    ASSERT_TRUE(game.load(game.engine().assets().buildList().front()));
    const fs::path folder = fs::path(QUORBEL_ASSETS_DIR) / "templates";
    if (!fs::exists(folder)) GTEST_SKIP() << "no templates yet";
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = assetPathOf(entry.path());
        try {
            if (!engine::readJsonFile(entry.path(), path).contains("template")) {
                // A scene template: the scenes written from it build it in the test above.
                EXPECT_FALSE(game.engine().assets().sceneTemplateAt(path)->roots.empty()) << path;
                continue;
            }
            auto tmpl = game.engine().assets().templateAt(path);
            engine::SceneObject& clone = game.engine().instantiate(*tmpl);
            game.engine().destroy(clone);
            game.step();
        } catch (const engine::LoadError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_EQ(game.errors(), "");
}

TEST(Assets, EveryDataAssetLoads) {
    GameHarness game;
    for (const char* folderName : {"data", "sounds"})
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(QUORBEL_ASSETS_DIR) / folderName)) {
            if (!entry.is_regular_file()) continue;
            const std::string path = assetPathOf(entry.path());
            try {
                const auto json = engine::readJsonFile(entry.path(), path);
                // The file itself names its type. It must be known before it is dereferenced
                // below, so an unknown name ends the test, while a thrown error is recorded and
                // the walk goes on.
                const auto* type =
                    game.engine().registry().find(json.at("asset").get<std::string>());
                ASSERT_NE(type, nullptr) << path;
                static_cast<void>(game.engine().assets().asset(path, *type));
            } catch (const std::exception& e) {
                ADD_FAILURE() << path << ": " << e.what();
            }
        }
}

} // namespace
