#pragma once
// Registers the advertising and notification components.
#include "engine/scene/registry.hpp"

namespace quorbel {

void registerServicesTypes(engine::Registry& registry);

} // namespace quorbel
