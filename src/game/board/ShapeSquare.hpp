#pragma once
// One cell of a piece: a collision box through which the board squares notice it, and
// a marker shown while it lies over an occupied square, unless the piece as a whole has
// a place to land (the board's drop then puts it there, beside the taken square).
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
    /// Whether the piece this cell belongs to would land if let go now.
    void SetPieceLands(bool lands);

private:
    void showMarker();

    bool overOccupied_ = false;
    bool pieceLands_ = false;
};

} // namespace quorbel
