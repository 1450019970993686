#include "game/audio/MoveFeedback.hpp"

#include "engine/engine.hpp"
#include "engine/services/vibration.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

void feelTheMove(engine::Engine& engine, int linesCleared) {
    if (engine.prefs().getInt(keys::kVibrationOn, 1) == 0) return;
    engine.system<engine::Vibration>().pulse(linesCleared > 0 ? kClearBuzzMs : kPlacementBuzzMs);
}

} // namespace quorbel
