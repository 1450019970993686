#include "engine/ui/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_rect.hpp"

namespace engine {

float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
        const float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::OutBack: {
        constexpr float s = 1.70158f;
        const float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    }
    return t;
}

Tweens::Tweens(Engine& engine) : engine_(engine) {
    engine.addFrameHook(frame_slot::tweens, "tweens",
                        [this] { advance(engine_.time().deltaTime); });
}

Tweens::Id Tweens::to(SceneObject& target, Vec3 from, Vec3 toValue, double duration, Apply apply,
                      TweenOptions options) {
    Tween t{nextId_++,        Ref<SceneObject>(target), from, toValue, std::max(duration, 0.0), 0,
            std::move(apply), std::move(options)};
    const Id id = t.id;
    (advancing_ ? added_ : tweens_).push_back(std::move(t));
    return id;
}

Tweens::Id Tweens::scaleX(SceneObject& target, float toValue, double duration,
                          TweenOptions options) {
    const Vec3 s = target.localScale();
    return to(
        target, {s.x, 0, 0}, {toValue, 0, 0}, duration,
        [](SceneObject& o, Vec3 v) {
            Vec3 scale = o.localScale();
            scale.x = v.x;
            o.setLocalScale(scale);
        },
        std::move(options));
}

Tweens::Id Tweens::anchorPos(SceneObject& target, Vec2 toValue, double duration,
                             TweenOptions options) {
    const UiRect* rect = target.rect();
    if (!rect) return 0;
    const Vec2 from = rect->anchoredPosition();
    return to(
        target, {from.x, from.y, 0}, {toValue.x, toValue.y, 0}, duration,
        [](SceneObject& o, Vec3 v) {
            // The rect lives as long as its object, and a tween dies with the object.
            if (UiRect* r = o.rect()) r->setAnchoredPosition({v.x, v.y});
        },
        std::move(options));
}

Tweens::Id Tweens::rotate(SceneObject& target, Vec3 degrees, double duration,
                          TweenOptions options) {
    return to(
        target, target.localEulerAngles(), degrees, duration,
        [](SceneObject& o, Vec3 v) { o.setLocalEulerAngles(v); }, std::move(options));
}

void Tweens::kill(Id id) {
    for (Tween& t : tweens_)
        if (t.id == id) t.dead = true;
    for (Tween& t : added_)
        if (t.id == id) t.dead = true;
}

void Tweens::killAll(const SceneObject& target) {
    for (auto* list : {&tweens_, &added_})
        for (Tween& t : *list)
            if (t.target.handle() == target.handle()) t.dead = true;
}

bool Tweens::isTweening(const SceneObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        return !t.dead && t.target.handle() == target.handle();
    });
}

void Tweens::advance(double dt) {
    advancing_ = true;
    for (Tween& t : tweens_) {
        SceneObject* target = t.target.get();
        if (t.dead || !target) {
            t.dead = true;
            continue;
        }
        t.elapsed += dt;
        bool finishedLoop = t.duration <= 0 || t.elapsed >= t.duration;
        const float progress = finishedLoop ? 1.0f : static_cast<float>(t.elapsed / t.duration);
        const float k = ease(t.options.ease, progress);
        t.apply(*target, t.from + (t.to - t.from) * k);
        if (!finishedLoop) continue;
        ++t.loopsDone;
        if (t.options.loops < 0 || t.loopsDone < t.options.loops) {
            t.elapsed = t.duration > 0 ? std::fmod(t.elapsed, t.duration) : 0;
            continue;
        }
        t.dead = true;
        if (t.options.onComplete) completed_.push_back(std::move(t.options.onComplete));
    }
    advancing_ = false;
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    for (Tween& t : added_)
        tweens_.push_back(std::move(t));
    added_.clear();
    for (auto& done : completed_)
        done();
    completed_.clear();
}

} // namespace engine
