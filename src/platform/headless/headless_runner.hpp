#pragma once
// The backend without window or sound: it advances a fixed 1/60 s per frame, so a run
// is reproducible from its seed and its input. Tests, replays and benchmarks use it.
#include <vector>

#include "engine/core/input.hpp"
#include "engine/engine.hpp"

namespace engine::headless {

class HeadlessRunner {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    explicit HeadlessRunner(Engine& engine) : engine_(engine) {}

    /// Runs `frames` frames; stops early when the game asked to quit. Returns the
    /// number of frames run.
    int step(int frames = 1);
    /// Runs frames until at least `seconds` of real (unscaled) time have passed.
    int runSeconds(double seconds);

    /// The key goes down before the next frame and up before the one after.
    void tapKey(Key key);
    void keyDown(Key key) { engine_.input().queueKey(key, true); }
    void keyUp(Key key) { engine_.input().queueKey(key, false); }

    [[nodiscard]] Engine& engine() { return engine_; }

private:
    Engine& engine_;
    std::vector<Key> releaseAfterFrame_;
};

} // namespace engine::headless
