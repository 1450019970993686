#pragma once
// Registers the tap mini-game's components.
#include "engine/scene/registry.hpp"

namespace quorbel {

void registerMinigameTypes(engine::Registry& registry);

} // namespace quorbel
