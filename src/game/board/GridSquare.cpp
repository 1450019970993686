#include "game/board/GridSquare.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/board/ShapeSquare.hpp"

namespace quorbel {

namespace {
void show(const engine::Ref<engine::Image>& image, bool on) {
    image->gameObject().setActive(on);
}

ShapeSquare* cellOf(engine::BoxCollider2D& box) {
    return box.gameObject().getComponent<ShapeSquare>();
}
} // namespace

void GridSquare::ReportOccupancyTo(std::shared_ptr<board::BoardMask> occupied, int bit) {
    occupancy_ = std::move(occupied);
    occupancyBit_ = bit;
    SetOccupied(SquareOccupied);
}

void GridSquare::SetOccupied(bool occupied) {
    SquareOccupied = occupied;
    if (!occupancy_) return;
    if (occupied)
        occupancy_->set(occupancyBit_);
    else
        occupancy_->reset(occupancyBit_);
}

void GridSquare::onStart() {
    Selected = false;
    SetOccupied(false);
}

void GridSquare::PlaceShapeOnBoard(Config::SquareColor color) {
    currentSquareColor_ = color;
    ActivateSquare();
}

void GridSquare::ActivateSquare() {
    show(hooverImage, false);
    show(activeImage, true);
    Selected = true;
    SetOccupied(true);
}

void GridSquare::Deactivate() {
    currentSquareColor_ = Config::SquareColor::NotSet;
    show(activeImage, false);
}

void GridSquare::ClearOccupied() {
    currentSquareColor_ = Config::SquareColor::NotSet;
    Selected = false;
    SetOccupied(false);
}

void GridSquare::SetImage(bool setFirstImage) {
    normalImage->setSprite(normalImages.at(setFirstImage ? 1 : 0));
}

bool GridSquare::CanWeUseThisSquare() const {
    return hooverImage->gameObject().activeSelf();
}

void GridSquare::onTriggerEnter2D(engine::BoxCollider2D& other) {
    if (!SquareOccupied) {
        Selected = true;
        show(hooverImage, true);
    } else if (ShapeSquare* cell = cellOf(other)) {
        cell->SetOccupied();
    }
}

void GridSquare::onTriggerStay2D(engine::BoxCollider2D& other) {
    Selected = true;
    if (!SquareOccupied) {
        show(hooverImage, true);
    } else if (ShapeSquare* cell = cellOf(other)) {
        cell->SetOccupied();
    }
}

void GridSquare::onTriggerExit2D(engine::BoxCollider2D& other) {
    if (!SquareOccupied) {
        Selected = false;
        show(hooverImage, false);
    } else if (ShapeSquare* cell = cellOf(other)) {
        cell->UnSetOccupied();
    }
}

} // namespace quorbel
