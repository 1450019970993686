#include "game/menus/LevelSelection.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/keys/stored_keys.hpp"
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
    for (std::size_t i = 0; i < starRows.size(); ++i) {
        engine::SceneObject* row = starRows[i].get();
        if (!row) continue;
        const int earned =
            levels::stars(engine().prefs(), static_cast<int>(i) + levels::kFirstLevel);
        row->setActive(earned > 0);
        int star = 0;
        for (const auto& child : row->children())
            if (auto* image = child->getComponent<engine::Image>())
                image->setTint(star++ < earned ? kStarEarned : kStarNotEarned);
    }
}

} // namespace quorbel
