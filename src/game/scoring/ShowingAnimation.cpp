#include "game/scoring/ShowingAnimation.hpp"

#include "engine/engine.hpp"
#include "engine/ui/tween.hpp"

namespace quorbel {

void ShowingAnimation::onCreate() {
    restScale_ = gameObject().localScale();
}

void ShowingAnimation::onEnable() {
    engine::SceneObject& self = gameObject();
    engine::Tweens& tweens = engine().system<engine::Tweens>();
    tweens.killAll(self);
    if (popSeconds > 0) {
        const engine::Vec3 from = restScale_ * popFrom;
        self.setLocalScale(from);
        tweens.to(self, from, restScale_, popSeconds,
                  [](engine::SceneObject& o, engine::Vec3 scale) { o.setLocalScale(scale); },
                  {engine::Ease::OutBack, 1, {}});
    }
    startRoutine(Show());
}

engine::Routine ShowingAnimation::Show() {
    co_await engine::WaitForSeconds{seconds};
    for (const engine::Binding& binding : onEnd)
        binding.call();
}

} // namespace quorbel
