#pragma once
// Registers the components of the scene flow and the menus.
#include "engine/fwd.hpp"

namespace quorbel {

void registerMenuTypes(engine::Registry& registry);

} // namespace quorbel
