#pragma once
// Registers the decorative components: spin, waypoint walk and random backgrounds.
#include "engine/fwd.hpp"

namespace quorbel {

void registerVisualTypes(engine::Registry& registry);

} // namespace quorbel
