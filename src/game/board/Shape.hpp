#pragma once
// A piece of the tray: it shows one shape with cells taken from a pool of clones of one
// cell template, follows the pointer while dragged (offset above the finger so the
// finger does not hide it), and asks the board to place it when the drag ends.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/fwd.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/ShapeData.hpp"

namespace quorbel {

class Shape : public engine::Component, public engine::PointerHandlers {
public:
    // Presses, releases and clicks are taken (and ignored) so they reach nothing below.
    Shape()
        : PointerHandlers(engine::PointerEvent::Down | engine::PointerEvent::Up |
                          engine::PointerEvent::Click | engine::PointerEvent::BeginDrag |
                          engine::PointerEvent::Drag | engine::PointerEvent::EndDrag |
                          engine::PointerEvent::CancelDrag) {}

    std::shared_ptr<const engine::Template> squareShapeImage;
    engine::Vec3 shapeSelectedScale{1, 1, 1};
    engine::Vec2 offset{0, 700};
    engine::Ref<ShapeData> CurrentShapeData;
    std::int32_t TotalSquareNumber = 0;

    void CreateShape(const engine::Ref<ShapeData>& shapeData);
    void RequestNewShape(const engine::Ref<ShapeData>& shapeData);
    [[nodiscard]] bool IsOnStartPosition() const;
    [[nodiscard]] bool IsAnyOfShapeSquareActive() const;
    void MoveShapeToStartPosition();
    void SetShapeInactive();
    void ActivateShape();
    void DeactivateShape();

    /// The cells of the pool, shown or not, in pool order.
    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& cells() const {
        return _currentShape;
    }
    [[nodiscard]] engine::Vec3 startPosition() const { return _startPosition; }
    /// The scale it has in the tray (it is shown bigger while held).
    [[nodiscard]] engine::Vec3 trayScale() const { return _shapeStartScale; }
    /// Where cell `poolIndex` is in the world while the piece is held (at
    /// shapeSelectedScale) where it stands now, as the shape lays it out. A drop is judged
    /// by this, as the player last saw the piece: by then its scale is back to the tray's.
    [[nodiscard]] engine::Vec3 heldPositionOf(std::size_t poolIndex) const;
    /// How far above the finger the piece is held: `offset` with the classic lift, about
    /// one and a half cells with the close lift (the player's setting).
    [[nodiscard]] engine::Vec2 liftOffset() const;
    /// With the close lift, whether the finger was over the tray at the drag's last move:
    /// a piece let go there goes back rather than landing.
    [[nodiscard]] bool heldOverTray() const { return _overTray; }
    /// Draws the shown cells, in pool order, at these world places (the landing the
    /// preview shows); the rules still see the cells as the shape lays them out.
    void drawCellsAt(std::span<const engine::Vec3> places);
    /// Draws the cells where the shape lays them out again.
    void drawCellsAsLaidOut();
    /// The cells of the shape last created, within its rows and columns, as a mask.
    [[nodiscard]] const board::ShapeMask& shapeMask() const { return _shapeMask; }
    /// How many cells that mask holds.
    [[nodiscard]] std::int32_t cellsInMask() const { return _cellsInMask; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onBeginDrag(const engine::PointerEventData& e) override;
    void onDrag(const engine::PointerEventData& e) override;
    void onEndDrag(const engine::PointerEventData& e) override;
    /// A drag called off (a pause, an ad, the game leaving the screen): the piece goes
    /// back to its tray place at the tray's size, and the board is not asked.
    void onCancelDrag(const engine::PointerEventData& e) override;

    /// A cell's local x for grid column `column`, with `movedis` the cell step (sx, sy).
    [[nodiscard]] static float GetXPosforSquare(const ShapeData& shapedata, std::int32_t column,
                                                engine::Vec2 movedis);
    /// A cell's local y for grid row `row` (y up, row 0 on top).
    [[nodiscard]] static float GetYPosforSquare(const ShapeData& shapedata, std::int32_t row,
                                                engine::Vec2 movedis);

private:
    [[nodiscard]] static std::int32_t GetNumberOfSquares(const ShapeData& shapeData);

    [[nodiscard]] bool fingerOverTray(engine::Vec2 screen) const;

    std::vector<engine::Ref<engine::SceneObject>> _currentShape;
    std::vector<engine::Vec3> _cellLayout; // each pool cell's local place as laid out
    bool _drawnElsewhere = false;
    bool _overTray = false;
    engine::Vec3 _shapeStartScale{1, 1, 1};
    engine::UiRect* _transform = nullptr; // this object's own rect, which lives as long as it
    engine::Ref<engine::Canvas> _canvas;
    engine::Vec3 _startPosition{};
    bool _shapeActive = true;
    board::ShapeMask _shapeMask;
    std::int32_t _cellsInMask = 0;
};

} // namespace quorbel
