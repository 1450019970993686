#pragma once
// A fixture for engine tests: an assets folder and a data folder of its own, files
// written by the test, and an engine over them with the test types.
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/headless/headless_services.hpp"
#include "support/recorder.hpp"
#include "support/temp_folder.hpp"

namespace testing_support {

class EngineFixture : public ::testing::Test {
public:
    EngineFixture() { journal().clear(); }
    ~EngineFixture() override {
        runner_.reset();
        engine_.reset();
        journal().clear();
    }

    /// Writes a file under the assets folder, making folders as needed.
    void asset(const std::string& path, std::string_view content) {
        const auto file = assets_.path() / path;
        std::filesystem::create_directories(file.parent_path());
        writeBytes(file, content);
    }

    /// A build list and one scene file per name: `asset("scenes/N.scene.json", ...)`.
    void scene(const std::string& name, std::string_view objectsJson) {
        asset("scenes/" + name + ".scene.json",
              "{\"scene\": \"" + name + "\", \"objects\": " + std::string(objectsJson) + "}");
    }
    void buildList(std::string_view namesJson) {
        asset("build.json", "{\"scenes\": " + std::string(namesJson) + "}");
    }

    engine::Engine& engine() {
        if (!engine_) {
            engine::EngineOptions options;
            options.assetsDir = assets_.path();
            options.dataDir = data_.path() / "data";
            options.seed = 1234;
            options.recordLog = true;
            options.platform = engine::headlessServices();
            engine_ = std::make_unique<engine::Engine>(options, registry_);
            runner_ = std::make_unique<engine::headless::HeadlessRunner>(*engine_);
        }
        return *engine_;
    }
    engine::headless::HeadlessRunner& runner() {
        engine();
        return *runner_;
    }
    void step(int frames = 1) { runner().step(frames); }

    /// Loads a scene at once and asserts that it loaded.
    void load(const std::string& name) { ASSERT_TRUE(engine().loadSceneNow(name)) << errors(); }

    /// Expects loading scene `name` to fail with an error that names its file and holds each
    /// fragment (null ones are unused), keeping nothing of the scene.
    template <std::size_t N>
    void expectRefused(const std::string& name, const char* const (&mustSay)[N]) {
        EXPECT_FALSE(engine().loadSceneNow(name));
        const std::string message = errors();
        EXPECT_NE(message.find("scenes/" + name + ".scene.json"), std::string::npos) << message;
        for (const char* fragment : mustSay)
            if (fragment) {
                EXPECT_NE(message.find(fragment), std::string::npos) << message;
            }
        EXPECT_TRUE(engine().sceneRoots().empty()) << "nothing of a broken scene is kept";
    }

    engine::SceneObject& object(std::string_view path) {
        engine::SceneObject* o = engine().find(path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }

    /// Every error-log line, one per line.
    std::string errors() {
        std::string all;
        for (const auto& line : engine().log().lines())
            if (line.level == engine::LogLevel::Error) all += line.text + "\n";
        return all;
    }

    /// The journal since the last call, then cleared.
    Journal take() {
        Journal j = journal();
        journal().clear();
        return j;
    }

    /// The types scene files may name; game tests put the game's registry here.
    std::shared_ptr<const engine::Registry> registry_ = testRegistry();
    TempFolder assets_;
    TempFolder data_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::headless::HeadlessRunner> runner_;
};

} // namespace testing_support
