#pragma once
// Registers the game's settings object and its event hub.
#include "engine/fwd.hpp"

namespace quorbel {

void registerEventTypes(engine::Registry& registry);

} // namespace quorbel
