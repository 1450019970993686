#include "game/menus/LevelSelection.hpp"

#include "engine/engine.hpp"
#include "game/economy/stored_keys.hpp"
#include "game/menus/LevelProgress.hpp"

namespace quorbel {

// Locked buttons are switched off; unlocked ones keep what the scene gave them.
void LevelSelection::onStart() {
    const std::int32_t levelAt = engine().prefs().getInt(keys::kLevelReached, levels::kFirstLevel);
    for (std::size_t i = 0; i < lvlButtons.size(); ++i) {
        if (static_cast<std::int64_t>(i) + levels::kFirstLevel <= levelAt) continue;
        if (engine::Button* button = lvlButtons[i].get()) button->setInteractable(false);
    }
    for (std::size_t i = 0; i < finishedMarks.size(); ++i)
        if (engine::SceneObject* mark = finishedMarks[i].get())
            mark->setActive(
                levels::finished(engine().prefs(), static_cast<int>(i) + levels::kFirstLevel));
}

} // namespace quorbel
