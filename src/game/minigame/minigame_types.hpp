#pragma once
// Registers the tap mini-game's components.
#include "engine/fwd.hpp"

namespace quorbel {

void registerMinigameTypes(engine::Registry& registry);

} // namespace quorbel
