#include "game/minigame/TapButton.hpp"

#include "engine/core/input.hpp"
#include "engine/engine.hpp"

namespace quorbel {

void TapButton::tap() {
    engine().input().queueKey(engine::Key::A, true);
    engine().input().queueKey(engine::Key::A, false);
}

} // namespace quorbel
