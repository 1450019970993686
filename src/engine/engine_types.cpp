#include "engine/engine_types.hpp"

#include "engine/audio/audio_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

void registerEngineTypes(Registry& registry) {
    registerUiTypes(registry);
    registerPhysicsTypes(registry);
    registerAudioTypes(registry);
}

} // namespace engine
