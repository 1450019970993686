#pragma once
// The real game, headless: the assets folder of the repository, every game type, a
// fresh data folder per harness and a fixed seed. End-to-end tests drive it.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "game/game_types.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/headless/headless_services.hpp"
#include "support/temp_folder.hpp"

namespace testing_support {

class GameHarness {
public:
    explicit GameHarness(std::uint64_t seed = 12345, bool dev = false) { start(seed, dev); }

    /// Ends the engine (as quitting would) and starts a new one on the same data folder.
    void restart(std::uint64_t seed = 12345, bool dev = false) {
        stop();
        start(seed, dev);
    }
    /// Ends the engine as quitting would, starting none: engine() may not be used until a
    /// restart.
    void stop() {
        runner_.reset();
        engine_.reset();
    }

    engine::Engine& engine() { return *engine_; }
    engine::headless::HeadlessRunner& runner() { return *runner_; }
    [[nodiscard]] const std::filesystem::path& dataDir() const { return data_.path(); }

    bool load(const std::string& scene) { return engine_->loadSceneNow(scene); }
    void step(int frames = 1) { runner_->step(frames); }

    engine::SceneObject* find(std::string_view path) { return engine_->find(path); }
    /// The object at a path; throws when there is none.
    engine::SceneObject& object(std::string_view path) {
        engine::SceneObject* o = engine_->find(path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }

    /// Error-log lines, one per line.
    std::string errors() const {
        std::string all;
        for (const std::string& line : errorLines())
            all += line + "\n";
        return all;
    }
    std::vector<std::string> errorLines() const {
        std::vector<std::string> out;
        for (const auto& line : engine_->log().lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }

private:
    void start(std::uint64_t seed, bool dev) {
        engine::EngineOptions options;
        options.assetsDir = QUORBEL_ASSETS_DIR;
        options.dataDir = data_.path();
        options.seed = seed;
        options.editor = dev;
        options.recordLog = true;
        options.platform = engine::headlessServices();
        engine_ = std::make_unique<engine::Engine>(options, quorbel::gameRegistry());
        runner_ = std::make_unique<engine::headless::HeadlessRunner>(*engine_);
    }

    TempFolder data_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::headless::HeadlessRunner> runner_;
};

} // namespace testing_support
