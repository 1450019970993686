#pragma once
// The contact step's part of the registry, so that scene files can use it:
//   BoxCollider2D  fields "size", "offset", "enabled".
#include "engine/fwd.hpp"

namespace engine {

void registerPhysicsTypes(Registry& registry);

} // namespace engine
