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
    occupiedImage->gameObject().setActive(true);
}

void ShapeSquare::UnSetOccupied() {
    occupiedImage->gameObject().setActive(false);
}

} // namespace quorbel
