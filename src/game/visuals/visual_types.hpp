#pragma once
// Registers the decorative components (spin, waypoint walk and random backgrounds) and the
// player's short notice.
#include "engine/fwd.hpp"

namespace quorbel {

void registerVisualTypes(engine::Registry& registry);

} // namespace quorbel
