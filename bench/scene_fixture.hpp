#pragma once
// A scene of the real assets loaded headless, with a data folder of its own that is
// removed afterwards: what the benchmarks of whole scenes start from.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "engine/engine.hpp"
#include "engine/scene/assets.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "game/board/Grid.hpp"
#include "game/board/Shape.hpp"
#include "game/board/ShapeData.hpp"
#include "game/game_types.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/headless/headless_services.hpp"

namespace bench {

class SceneFixture {
public:
    /// `beforeLoad` may set preferences (what a returning player has stored).
    explicit SceneFixture(const std::string& scene, std::uint64_t seed = 1, int frames = 3,
                          const std::function<void(engine::Engine&)>& beforeLoad = {})
        : folder_(std::filesystem::temp_directory_path() /
                  ("quorbel-bench-" + std::to_string(::getpid()))) {
        engine::EngineOptions options;
        options.assetsDir = QUORBEL_ASSETS_DIR;
        options.dataDir = folder_ / "data";
        options.seed = seed;
        options.platform = engine::headlessServices();
        engine_ = std::make_unique<engine::Engine>(options, quorbel::gameRegistry());
        runner_ = std::make_unique<engine::headless::HeadlessRunner>(*engine_);
        if (beforeLoad) beforeLoad(*engine_);
        if (!engine_->loadSceneNow(scene)) throw std::runtime_error(scene + " did not load");
        runner_->step(frames);
    }
    ~SceneFixture() {
        runner_.reset();
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::headless::HeadlessRunner& runner() { return *runner_; }
    void step(int frames = 1) { runner_->step(frames); }

    // The Game scene's parts.
    quorbel::Grid& grid() { return *engine_->find("Canvas/Board")->getComponent<quorbel::Grid>(); }
    // Counts from 0 while the scene's names count from 1: piece(0) is Canvas/Shape1. The scene
    // must contain it, as the lookup is dereferenced directly.
    quorbel::Shape& piece(int i) {
        return *engine_->find("Canvas/Shape" + std::to_string(i + 1))
                    ->getComponent<quorbel::Shape>();
    }
    // Takes the bare name: "single" reads data/shapes/single.asset.json. An asset of another type
    // throws std::bad_cast.
    engine::Ref<quorbel::ShapeData> shape(const std::string& name) {
        const auto* type = engine_->registry().find<quorbel::ShapeData>();
        return &dynamic_cast<quorbel::ShapeData&>(
            engine_->assets().asset("data/shapes/" + name + ".asset.json", *type));
    }
    engine::Vec2 screenOf(engine::Vec3 world) {
        return engine_->system<engine::Display>().camera().worldToScreen(world);
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::headless::HeadlessRunner> runner_;
};

} // namespace bench
