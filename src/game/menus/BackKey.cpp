#include "game/menus/BackKey.hpp"

#include "engine/engine.hpp"

namespace quorbel {

void BackKey::onUpdate() {
    if (!engine().input().getKeyDown(engine::Key::Escape)) return;
    for (const auto& ref : buttons) {
        engine::Button* button = ref.get();
        if (!button || !button->interactable() || !button->isActiveAndEnabled()) continue;
        button->onPointerClick({});
        return;
    }
}

} // namespace quorbel
