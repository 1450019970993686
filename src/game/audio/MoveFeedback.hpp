#pragma once
// What a placed piece feels like beyond its sound: a short buzz for a placement, a longer
// one when the move cleared lines, where the device can vibrate and the player left the
// vibration switch on.
#include "engine/fwd.hpp"

namespace quorbel {

/// The buzz of a placement, and of a clear.
inline constexpr int kPlacementBuzzMs = 15;
inline constexpr int kClearBuzzMs = 60;

/// A piece was placed and its move cleared `linesCleared` lines (0 for none).
void feelTheMove(engine::Engine& engine, int linesCleared);

} // namespace quorbel
