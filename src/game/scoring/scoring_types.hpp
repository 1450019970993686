#pragma once
// Registers the score keeper, the pictures that follow the colour theme, the feedback
// displays and the game-over popup.
#include "engine/fwd.hpp"

namespace quorbel {

void registerScoringTypes(engine::Registry& registry);

} // namespace quorbel
