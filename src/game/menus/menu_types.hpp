#pragma once
// Registers the components of the scene flow and the menus.
#include "engine/scene/registry.hpp"

namespace quorbel {

void registerMenuTypes(engine::Registry& registry);

} // namespace quorbel
