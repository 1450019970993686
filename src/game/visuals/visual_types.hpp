#pragma once
// Registers the decorative components: spin, waypoint walk and random backgrounds.
#include "engine/scene/registry.hpp"

namespace quorbel {

void registerVisualTypes(engine::Registry& registry);

} // namespace quorbel
