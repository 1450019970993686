#include "game/board/DropGlide.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/events/GameEvents.hpp"

namespace quorbel {

void DropGlide::onEnable() {
    GameEvents::MoveShapeToStartPosition.subscribe<&DropGlide::OnRefused>(*this);
}

void DropGlide::onDisable() {
    GameEvents::MoveShapeToStartPosition.unsubscribe<&DropGlide::OnRefused>(*this);
    land();
}

void DropGlide::setAlpha(Shape& piece, float alpha) {
    for (const auto& cell : piece.cells())
        if (auto* image = cell ? cell->getComponent<engine::Image>() : nullptr)
            image->setTint(image->tint().withAlpha(alpha));
}

void DropGlide::OnRefused() {
    if (!shapeStorage) return;
    Shape* held = nullptr;
    for (const auto& p : shapeStorage->shapeList)
        if (p && !p->IsOnStartPosition() && p->IsAnyOfShapeSquareActive()) held = p.get();
    if (!held) return;
    land();

    engine::SceneObject& from = held->gameObject();
    engine::SceneObject* parent = from.parent();
    engine::SceneObject& copy = engine().createObject("Glide", parent);
    copy.addRect();
    copy.setLocalPosition(from.localPosition());
    copy.setLocalScale(held->shapeSelectedScale); // the tray's scale is back already
    for (const auto& cell : held->cells()) {
        if (!cell || !cell->activeSelf()) continue;
        const auto* image = cell->getComponent<engine::Image>();
        engine::SceneObject& c = engine().createObject("Cell", &copy);
        engine::UiRect& rect = c.addRect();
        if (const engine::UiRect* r = cell->rect()) rect.setSizeDelta(r->size());
        c.setLocalPosition(cell->localPosition());
        auto& picture = c.addComponent<engine::Image>();
        if (image) {
            picture.setSprite(image->sprite());
            picture.setTint(image->tint().withAlpha(1)); // the skin's colour
        }
        picture.raycastTarget = false;
    }
    piece_ = held;
    copy_ = &copy;
    setAlpha(*held, 0);

    // The copy starts where the piece was let go, at its held size, and ends on the place.
    const engine::Vec3 start = from.localPosition(), end = held->startPosition();
    const engine::Vec3 big = held->shapeSelectedScale, small = held->trayScale();
    tween_ = engine().system<engine::Tweens>().to(
        copy, {0, 0, 0}, {1, 0, 0}, seconds,
        [start, end, big, small](engine::SceneObject& o, engine::Vec3 t) {
            o.setLocalPosition(start + (end - start) * t.x);
            o.setLocalScale(big + (small - big) * t.x);
        },
        {engine::Ease::OutCubic, 1, [this] { land(); }});
}

// A piece picked up again while its copy flies is shown at once.
void DropGlide::onUpdate() {
    if (Shape* p = piece_.get(); copy_ && p && !p->IsOnStartPosition()) land();
}

void DropGlide::land() {
    if (Shape* p = piece_.get()) setAlpha(*p, 1);
    piece_ = nullptr;
    if (engine::SceneObject* c = copy_.get()) {
        engine().system<engine::Tweens>().kill(tween_);
        engine().destroy(*c);
    }
    copy_ = nullptr;
    tween_ = 0;
}

} // namespace quorbel
