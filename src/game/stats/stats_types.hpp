#pragma once
// Registers the components that count play and show the statistics.
#include "engine/fwd.hpp"

namespace quorbel {

void registerStatsTypes(engine::Registry& registry);

} // namespace quorbel
