#include "game/board/Shape.hpp"

#include "engine/engine.hpp"
#include "engine/ui/camera.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/board/ShapeSquare.hpp"
#include "game/board/TrayPlace.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/events/GameEvents.hpp"

namespace quorbel {

namespace {
// The squared distance below which a piece counts as at its tray place: the float
// nearest to 1e-10 from below.
constexpr float kAtStartSquared = 9.99999944e-11f;
// The close lift holds the piece this many cells above the finger.
constexpr float kCloseLiftCells = 1.5f;
} // namespace

void Shape::onCreate() {
    _shapeStartScale = gameObject().localScale();
    _transform = gameObject().rect();
    for (engine::SceneObject* o = &gameObject(); o; o = o->parent())
        if (auto* canvas = o->getComponent<engine::Canvas>()) {
            _canvas = canvas;
            break;
        }
    _startPosition = gameObject().localPosition();
    _shapeActive = true;
}

void Shape::onEnable() {
    GameEvents::MoveShapeToStartPosition.subscribe<&Shape::MoveShapeToStartPosition>(*this);
    GameEvents::SetShapeInactive.subscribe<&Shape::SetShapeInactive>(*this);
}

void Shape::onDisable() {
    GameEvents::MoveShapeToStartPosition.unsubscribe<&Shape::MoveShapeToStartPosition>(*this);
    GameEvents::SetShapeInactive.unsubscribe<&Shape::SetShapeInactive>(*this);
}

std::int32_t Shape::GetNumberOfSquares(const ShapeData& shapeData) {
    return shapeData.cellCount(); // over the whole arrays, whatever rows and columns say
}

void Shape::CreateShape(const engine::Ref<ShapeData>& shapeData) {
    CurrentShapeData = shapeData;
    const ShapeData& shape = *shapeData;
    TotalSquareNumber = GetNumberOfSquares(shape);

    // The pool always holds at least one cell more than the shape needs.
    while (static_cast<std::int32_t>(_currentShape.size()) <= TotalSquareNumber)
        _currentShape.emplace_back(engine().instantiate(*squareShapeImage, &gameObject(), true));
    for (const auto& cell : _currentShape) {
        cell->setPosition({0, 0, 0});
        cell->setActive(false);
    }
    _cellLayout.resize(_currentShape.size());
    for (std::size_t i = 0; i < _currentShape.size(); ++i)
        _cellLayout[i] = _currentShape[i]->localPosition();
    _drawnElsewhere = false;

    const engine::Vec2 step = engine::templateRectExtent(*squareShapeImage);

    std::size_t next = 0;
    _shapeMask = {{}, shape.columns, shape.rows};
    _cellsInMask = 0;
    for (std::int32_t r = 0; r < shape.rows; ++r)
        for (std::int32_t c = 0; c < shape.columns; ++c) {
            if (!shape.cell(r, c)) continue;
            _shapeMask.cells.set(9 * r + c);
            ++_cellsInMask;
            _cellLayout[next] = {GetXPosforSquare(shape, c, step), GetYPosforSquare(shape, r, step),
                                 0};
            engine::SceneObject& cell = *_currentShape[next];
            cell.setActive(true);
            cell.setLocalPosition(_cellLayout[next++]);
        }
}

float Shape::GetXPosforSquare(const ShapeData& shapedata, std::int32_t column,
                              engine::Vec2 movedis) {
    const std::int32_t C = shapedata.columns;
    const float sx = movedis.x, sy = movedis.y;
    float x = 0;
    if (C == 2) x = column == 0 ? -0.5f * sx : 0.5f * sx;
    if (C == 3) x = column < 1 ? -sx : (column == 1 ? 0 : sx);
    // Wider shapes take a fixed set of neighbouring places (in steps of sy), not in grid
    // order; each assignment replaces an earlier one for the same column.
    if (C >= 4 && C % 4 == 0) {
        if (column == C / 4) x = -sy;
        if (column == C / 2) x = sy - 2;
        if (column == C - 1) x = 2 * sy;
    }
    if (C > 4 && C % 5 == 0) {
        if (column == C / 5) x = -sy;
        if (column == (C - 1) / 2) x = -2 * sy;
        if (column == C - 2) x = 2 * sy;
        if (column == C - 1) x = sy;
    }
    return x;
}

float Shape::GetYPosforSquare(const ShapeData& shapedata, std::int32_t row, engine::Vec2 movedis) {
    const std::int32_t R = shapedata.rows;
    const float sy = movedis.y;
    float y = 0;
    if (R == 2) y = row == 0 ? 0.5f * sy : -0.5f * sy;
    if (R == 3) y = row < 1 ? sy : (row == 1 ? 0 : -sy);
    if (R >= 4 && R % 4 == 0) {
        if (row == R / 4) y = -sy;
        if (row == R / 2) y = sy - 2;
        if (row == R - 1) y = 2 * sy;
    }
    return y;
}

void Shape::RequestNewShape(const engine::Ref<ShapeData>& shapeData) {
    gameObject().setLocalPosition(_startPosition);
    CreateShape(shapeData);
}

bool Shape::IsOnStartPosition() const {
    const engine::Vec3 d = gameObject().localPosition() - _startPosition;
    return d.x * d.x + d.y * d.y + d.z * d.z < kAtStartSquared;
}

engine::Vec3 Shape::heldPositionOf(std::size_t poolIndex) const {
    const engine::Vec3 local = _cellLayout.at(poolIndex);
    const engine::Vec3 s = shapeSelectedScale;
    const engine::Vec3 inParent =
        gameObject().localPosition() + engine::Vec3{local.x * s.x, local.y * s.y, local.z * s.z};
    const engine::SceneObject* parent = gameObject().parent();
    return parent ? parent->transformPoint(inParent) : inParent;
}

bool Shape::IsAnyOfShapeSquareActive() const {
    for (const auto& cell : _currentShape)
        if (cell->activeSelf()) return true;
    return false;
}

engine::Vec2 Shape::liftOffset() const {
    if (engine().prefs().getInt(keys::kPieceLift, 0) != 1) return offset;
    const float cell = engine::templateRectExtent(*squareShapeImage).y * shapeSelectedScale.y;
    return {0, kCloseLiftCells * cell};
}

void Shape::drawCellsAt(std::span<const engine::Vec3> places) {
    std::size_t next = 0;
    for (const auto& cell : _currentShape) {
        if (!cell->activeSelf()) continue;
        if (next == places.size()) break;
        const engine::Vec3 at = places[next++];
        cell->setPosition({at.x, at.y, cell->position().z});
    }
    _drawnElsewhere = true;
}

void Shape::drawCellsAsLaidOut() {
    if (!_drawnElsewhere) return;
    for (std::size_t i = 0; i < _currentShape.size() && i < _cellLayout.size(); ++i)
        _currentShape[i]->setLocalPosition(_cellLayout[i]);
    _drawnElsewhere = false;
}

bool Shape::fingerOverTray(engine::Vec2 screen) const {
    if (engine().prefs().getInt(keys::kPieceLift, 0) != 1) return false;
    const auto& display = engine().system<engine::Display>();
    for (const auto& child : _canvas->gameObject().children()) {
        if (!child->activeInHierarchy() || !child->rect() || !child->getComponent<TrayPlace>())
            continue;
        if (child->rect()->containsLocal(display.screenToLocal(*child, screen))) return true;
    }
    return false;
}

void Shape::MoveShapeToStartPosition() {
    drawCellsAsLaidOut();
    gameObject().setLocalPosition(_startPosition);
}

void Shape::SetShapeInactive() {
    if (IsOnStartPosition() || !IsAnyOfShapeSquareActive()) return;
    for (const auto& cell : _currentShape)
        cell->setActive(false);
}

void Shape::ActivateShape() {
    if (!_shapeActive)
        for (const auto& cell : _currentShape)
            cell->getComponent<ShapeSquare>()->ActiavteShape();
    _shapeActive = true;
}

void Shape::DeactivateShape() {
    if (_shapeActive)
        for (const auto& cell : _currentShape)
            cell->getComponent<ShapeSquare>()->DeactivateShape();
    _shapeActive = false;
}

void Shape::onBeginDrag(const engine::PointerEventData&) {
    _overTray = false;
    gameObject().setLocalScale(shapeSelectedScale);
}

void Shape::onDrag(const engine::PointerEventData& e) {
    _transform->setAnchorMin({0, 0});
    _transform->setAnchorMax({0, 0});
    _transform->setPivot({0, 0});
    const engine::Vec2 point =
        engine().system<engine::Display>().screenToLocal(_canvas->gameObject(), e.position);
    const engine::Vec2 lift = liftOffset();
    drawCellsAsLaidOut(); // the preview draws them over the landing again if there is one
    gameObject().setLocalPosition({point.x + lift.x, point.y + lift.y, 0});
    _overTray = fingerOverTray(e.position);
}

void Shape::onCancelDrag(const engine::PointerEventData&) {
    _overTray = false;
    gameObject().setLocalScale(_shapeStartScale);
    MoveShapeToStartPosition();
}

void Shape::onEndDrag(const engine::PointerEventData&) {
    drawCellsAsLaidOut();
    gameObject().setLocalScale(_shapeStartScale);
    GameEvents::CheckIfShapeCanBePlaced.raise();
    SfxManager::play(&SfxManager::dragSquareSfx);
}

} // namespace quorbel
