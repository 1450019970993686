#include "game/menus/RunQuestion.hpp"

#include <string>

#include "game/audio/SfxManager.hpp"

namespace quorbel {

void RunQuestion::Ask(std::int32_t points) {
    if (engine::TextLabel* line = pointsLine.get())
        line->setText("Your run of " + std::to_string(points) + " points");
    gameObject().setActive(true);
    SfxManager::play(&SfxManager::Click);
}

void RunQuestion::Cancel() {
    gameObject().setActive(false);
    SfxManager::play(&SfxManager::Click);
}

} // namespace quorbel
