#include "game/game_types.hpp"

#include "engine/engine_types.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/audio/audio_types.hpp"
#include "game/board/board_types.hpp"
#include "game/economy/economy_types.hpp"
#include "game/events/events_types.hpp"
#include "game/menus/menu_types.hpp"
#include "game/minigame/minigame_types.hpp"
#include "game/scoring/scoring_types.hpp"
#include "game/services/services_types.hpp"
#include "game/stats/stats_types.hpp"
#include "game/visuals/visual_types.hpp"

namespace quorbel {

void registerGameTypes(engine::Registry& registry) {
    engine::registerEngineTypes(registry);
    registerEventTypes(registry);
    registerAudioTypes(registry);
    registerBoardTypes(registry);
    registerScoringTypes(registry);
    registerServicesTypes(registry);
    registerMenuTypes(registry);
    registerEconomyTypes(registry);
    registerMinigameTypes(registry);
    registerVisualTypes(registry);
    registerStatsTypes(registry);
}

// The caller gets shared ownership, so the registry lives at least as long as anyone holds the
// pointer.
std::shared_ptr<const engine::Registry> gameRegistry() {
    // A local static is initialised once even when several threads make the first call: the others
    // wait for the lambda to finish. If registration throws, the static stays uninitialised and
    // the next call tries again.
    static const std::shared_ptr<const engine::Registry> registry = [] {
        // The registry is mutable only inside this lambda; the static holds it as a pointer to
        // const, so new types have to be added in registerGameTypes.
        auto r = std::make_shared<engine::Registry>();
        registerGameTypes(*r);
        return r;
    }();
    return registry;
}

} // namespace quorbel
