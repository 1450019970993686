#pragma once
// The registration of the coin, shop and decoration components.
#include "engine/scene/registry.hpp"

namespace quorbel {

void registerEconomyTypes(engine::Registry& registry);

} // namespace quorbel
