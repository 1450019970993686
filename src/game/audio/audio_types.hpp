#pragma once
// Registers the music, the sound effects and the sound switches.
#include "engine/fwd.hpp"

namespace quorbel {

void registerAudioTypes(engine::Registry& registry);

} // namespace quorbel
