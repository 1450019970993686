#include "game/menus/FirstRunHint.hpp"

#include "engine/engine.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

void FirstRunHint::onStart() {
    showing_ = !engine().prefs().hasKey(keys::kHintSeen);
    if (engine::SceneObject* h = hint.get()) h->setActive(showing_);
    if (showing_) pass();
}

// Strokes of the hand from the tray to the board, each starting again from the tray.
void FirstRunHint::pass() {
    engine::SceneObject* h = hand.get();
    if (!h || !h->rect()) return;
    h->rect()->setAnchoredPosition(from);
    engine().system<engine::Tweens>().anchorPos(*h, to, seconds, {engine::Ease::InOutQuad, -1, {}});
}

void FirstRunHint::onUpdate() {
    if (!showing_) return;
    // A piece held: off its tray place with its cells shown (a used piece of a continued
    // run stands where it was dropped).
    bool held = false;
    if (shapeStorage)
        for (const auto& piece : shapeStorage->shapeList)
            held =
                held || (piece && !piece->IsOnStartPosition() && piece->IsAnyOfShapeSquareActive());
    if (!held) return;
    showing_ = false;
    if (engine::SceneObject* h = hand.get()) engine().system<engine::Tweens>().killAll(*h);
    if (engine::SceneObject* h = hint.get()) h->setActive(false);
    engine().prefs().setInt(keys::kHintSeen, 1);
}

} // namespace quorbel
