#include "game/menus/DeleteSavedPrefs.hpp"

#include "engine/engine.hpp"

namespace quorbel {

void DeleteSavedPrefs::onUpdate() {
    if (!engine().isEditor()) return;
    if (engine().input().getKeyDown(engine::Key::M)) engine().prefs().deleteAll();
}

} // namespace quorbel
