#pragma once
// One cell of a piece: a collision box through which the board squares notice it, and
// a marker shown while it lies over an occupied square.
#include "engine/core/component.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class ShapeSquare : public engine::Component {
public:
    engine::Ref<engine::Image> occupiedImage;

    void onStart() override;
    /// Turns the collision box on and shows the cell.
    void ActiavteShape();
    void ActivateShape() { ActiavteShape(); }
    /// Turns the collision box off and hides the cell.
    void DeactivateShape();
    void SetOccupied();
    void UnSetOccupied();
};

} // namespace quorbel
