#include "game/visuals/CircleMove.hpp"

#include "engine/engine.hpp"
#include "engine/ui/tween.hpp"

namespace quorbel {

void CircleMove::onStart() {
    engine::TweenOptions endless;
    endless.loops = -1;
    // An even spin: an eased one would slow down and jump back to full speed every turn.
    endless.ease = engine::Ease::Linear;
    engine().system<engine::Tweens>().rotate(gameObject(), {0, 360, 0}, turnSeconds, endless);
}

} // namespace quorbel
