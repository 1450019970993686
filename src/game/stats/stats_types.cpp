#include "game/stats/stats_types.hpp"

#include "engine/scene/registry.hpp"
#include "game/stats/StatsKeeper.hpp"
#include "game/stats/StatsScreen.hpp"

namespace quorbel {

void registerStatsTypes(engine::Registry& registry) {
    registry.component<StatsKeeper>("StatsKeeper")
        .field("grid", &StatsKeeper::grid)
        .field("scores", &StatsKeeper::scores)
        .field("levelGoal", &StatsKeeper::levelGoal);
    registry.component<StatsScreen>("StatsScreen")
        .field("rows", &StatsScreen::rows)
        .field("card", &StatsScreen::card)
        .field("rowStep", &StatsScreen::rowStep)
        .field("cardPadding", &StatsScreen::cardPadding);
}

} // namespace quorbel
