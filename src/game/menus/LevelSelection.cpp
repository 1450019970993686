#include "game/menus/LevelSelection.hpp"

#include "engine/engine.hpp"
#include "game/economy/stored_keys.hpp"

namespace quorbel {

// Locked buttons are switched off; unlocked ones keep what the scene gave them.
void LevelSelection::onStart() {
    const std::int32_t levelAt = engine().prefs().getInt(keys::kLevelReached, 2);
    for (std::size_t i = 0; i < lvlButtons.size(); ++i) {
        if (static_cast<std::int64_t>(i) + 2 <= levelAt) continue;
        if (engine::Button* button = lvlButtons[i].get()) button->setInteractable(false);
    }
}

} // namespace quorbel
