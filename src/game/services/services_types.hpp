#pragma once
// Registers the advertising and notification components.
#include "engine/fwd.hpp"

namespace quorbel {

void registerServicesTypes(engine::Registry& registry);

} // namespace quorbel
