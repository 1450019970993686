#pragma once
// Tweens: a value of a scene object moved from where it is to a target over a time, in
// game time (they stand still while the time scale is 0), through an easing curve
// (out-quad unless told otherwise). A tween dies with its target object. Tweens advance
// in the tweens step of the frame, after the routines and before the draw list.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/engine.hpp"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

/// The eased progress for t in [0, 1]; 0 and 1 map to themselves.
[[nodiscard]] float ease(Ease curve, float t);

struct TweenOptions {
    Ease ease = Ease::OutQuad;
    /// How many times the tween runs; -1 for endless (each loop restarts from the start).
    int loops = 1;
    std::function<void()> onComplete; ///< after the last loop
};

class Tweens : public EngineSystem {
public:
    using Id = std::uint64_t;
    using Apply = std::function<void(SceneObject&, Vec3)>;

    explicit Tweens(Engine& engine);

    /// Moves a value from `from` to `to`; `apply` writes it to the object each frame.
    Id to(SceneObject& target, Vec3 from, Vec3 to, double duration, Apply apply,
          TweenOptions options = {});

    /// The x of the local scale, from its present value.
    Id scaleX(SceneObject& target, float to, double duration, TweenOptions options = {});
    /// The anchored position of the object's UI rect, from its present value. An object
    /// without a rect gets no tween (the answer is 0, an id no tween has).
    Id anchorPos(SceneObject& target, Vec2 to, double duration, TweenOptions options = {});
    /// The local rotation, from its present angles to `degrees`, turning through the whole
    /// angle (0 to 360 is one full turn, not none).
    Id rotate(SceneObject& target, Vec3 degrees, double duration, TweenOptions options = {});

    void kill(Id id);
    void killAll(const SceneObject& target);
    [[nodiscard]] bool isTweening(const SceneObject& target) const;
    [[nodiscard]] std::size_t count() const { return tweens_.size(); }
    [[nodiscard]] std::optional<double> secondsUntilWork() const override {
        if (tweens_.empty()) return std::nullopt;
        return 0.0;
    }

private:
    struct Tween {
        Id id;
        Ref<SceneObject> target;
        Vec3 from, to;
        double duration;
        double elapsed = 0;
        Apply apply;
        TweenOptions options;
        int loopsDone = 0;
        bool dead = false;
    };
    void advance(double dt);

    Engine& engine_;
    std::vector<Tween> tweens_;
    std::vector<std::function<void()>> completed_; // reused each frame
    Id nextId_ = 1;
    bool advancing_ = false;
    std::vector<Tween> added_; // tweens made while advancing
};

} // namespace engine
