#pragma once
// The registration of the coin, shop and decoration components.
#include "engine/fwd.hpp"

namespace quorbel {

void registerEconomyTypes(engine::Registry& registry);

} // namespace quorbel
