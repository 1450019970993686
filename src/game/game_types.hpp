#pragma once
// Registers every component, data-asset and record type of the game, so that scene and
// asset files can name them.
#include <memory>

#include "engine/fwd.hpp"

namespace quorbel {

void registerGameTypes(engine::Registry& registry);

/// A registry with every game type, made once and shared by all engines of the process.
std::shared_ptr<const engine::Registry> gameRegistry();

} // namespace quorbel
