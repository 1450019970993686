#include "game/events/events_types.hpp"

#include "engine/scene/registry.hpp"
#include "game/events/Config.hpp"
#include "game/events/GameEvents.hpp"

namespace quorbel {

void registerEventTypes(engine::Registry& registry) {
    registry.component<Config>("Config");
    registry.component<GameEvents>("GameEvents");
}

} // namespace quorbel
