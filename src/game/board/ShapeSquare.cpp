#include "game/board/ShapeSquare.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/physics/box_collider.hpp"

namespace quorbel {

void ShapeSquare::onStart() {
    occupiedImage->gameObject().setActive(false);
    gameObject().setLocalScale({1, 1, 1});
}

void ShapeSquare::ActiavteShape() {
    gameObject().getComponent<engine::BoxCollider2D>()->setEnabled(true);
    gameObject().setActive(true);
}

void ShapeSquare::DeactivateShape() {
    gameObject().getComponent<engine::BoxCollider2D>()->setEnabled(false);
    gameObject().setActive(false);
}

void ShapeSquare::SetOccupied() {
    overOccupied_ = true;
    showMarker();
}

void ShapeSquare::UnSetOccupied() {
    overOccupied_ = false;
    showMarker();
}

void ShapeSquare::SetPieceLands(bool lands) {
    pieceLands_ = lands;
    showMarker();
}

void ShapeSquare::showMarker() {
    occupiedImage->gameObject().setActive(overOccupied_ && !pieceLands_);
}

} // namespace quorbel
