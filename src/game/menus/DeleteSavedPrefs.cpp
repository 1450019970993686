#include "game/menus/DeleteSavedPrefs.hpp"

#include "engine/engine.hpp"
#include "game/stats/StatisticsSaves.hpp"

namespace quorbel {

void DeleteSavedPrefs::onUpdate() {
    if (!engine().isEditor()) return;
    if (!engine().input().getKeyDown(engine::Key::M)) return;
    engine().prefs().deleteAll();
    engine().system<StatisticsSaves>().clear();
}

} // namespace quorbel
