#include "engine/engine_types.hpp"

#include "engine/physics_audio_types.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

void registerEngineTypes(Registry& registry) {
    registerUiTypes(registry);
    registerPhysicsAudioTypes(registry);
}

} // namespace engine
