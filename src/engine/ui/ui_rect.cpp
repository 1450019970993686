#include "engine/ui/ui_rect.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace engine {

namespace {

Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

void UiRect::set(Vec2& field, Vec2 value) {
    if (!assignIfChanged(field, value)) return;
    owner_->world().changes().notePlaced();
    owner_->forgetPlacement();
}

const UiRect* UiRect::parentRect() const {
    const SceneObject* parent = owner_->parent();
    return parent ? parent->rect() : nullptr;
}

Vec2 UiRect::size() const {
    if (sizeKept_) return size_;
    const UiRect* parent = parentRect();
    size_ = parent ? times(parent->size(), anchorMax_ - anchorMin_) + sizeDelta_ : sizeDelta_;
    sizeKept_ = true;
    owner_->notePlacementKept();
    return size_;
}

Vec2 UiRect::anchorReference() const {
    const UiRect* parent = parentRect();
    if (!parent) return {};
    const Vec2 p = parent->size();
    return parent->localMin() + times(p, lerp(anchorMin_, anchorMax_, pivot_));
}

Vec2 UiRect::localMin() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y};
}

Vec2 UiRect::localCentre() const {
    const Vec2 s = size();
    return {(0.5f - pivot_.x) * s.x, (0.5f - pivot_.y) * s.y};
}

bool UiRect::containsLocal(Vec2 point) const {
    const Vec2 min = localMin();
    const Vec2 max = min + size();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

} // namespace engine
