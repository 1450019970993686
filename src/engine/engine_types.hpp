#pragma once
// Registers every component and asset type of the engine itself (UI, contacts, audio),
// so that scene files can name them.
#include "engine/fwd.hpp"

namespace engine {

void registerEngineTypes(Registry& registry);

} // namespace engine
