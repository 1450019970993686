#pragma once
// Shows, while a piece is dragged, where a drop would put it: the squares it would fill
// show its cells in the colour they would take, and every row, column and block the drop
// would complete lights up. It asks the board where a release would put the piece, the
// same question the board's drop asks, so what it shows is what a release does; while it
// shows, no cell of the piece shows its "taken" mark.
// Each square gets an overlay from `overlay` (children "Piece" and "Lit") on the first
// frame the board has its squares; overlays change only when the preview does.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/fwd.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/board/BoardMask.hpp"
#include "game/board/Grid.hpp"
#include "game/board/ShapeStorage.hpp"

namespace quorbel {

class DropPreview : public engine::Component {
public:
    engine::Ref<Grid> grid;
    engine::Ref<ShapeStorage> shapeStorage;
    std::shared_ptr<const engine::Template> overlay;
    /// How opaque the held piece is while the preview shows under it.
    float heldAlpha = 0.4f;

    void onUpdate() override;

    /// The squares the preview fills and the squares of the lines it lights.
    [[nodiscard]] const board::BoardMask& filled() const { return filled_; }
    [[nodiscard]] const board::BoardMask& lit() const { return lit_; }

private:
    struct Overlay {
        engine::Ref<engine::SceneObject> piece;
        engine::Ref<engine::Image> pieceImage;
        engine::Ref<engine::SceneObject> lit;
    };
    void makeOverlays();
    [[nodiscard]] Shape* draggedPiece() const;
    [[nodiscard]] const std::string* pictureOfPlacedCells() const;
    void show(const board::BoardMask& filled, const board::BoardMask& lit);
    void fade(Shape* piece);
    void drawOverLanding(Shape& piece, const board::DropPlace& target);

    std::vector<Overlay> overlays_;
    engine::Ref<Shape> faded_;
    board::BoardMask filled_;
    board::BoardMask lit_;
};

} // namespace quorbel
