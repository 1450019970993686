#include "game/board/ShapeStorage.hpp"

#include "engine/engine.hpp"
#include "game/events/GameEvents.hpp"

namespace quorbel {

void ShapeStorage::onEnable() {
    GameEvents::RequestNewShapes.subscribe<&ShapeStorage::RequestNewShapes>(*this);
}

void ShapeStorage::onDisable() {
    GameEvents::RequestNewShapes.unsubscribe<&ShapeStorage::RequestNewShapes>(*this);
}

const engine::Ref<ShapeData>& ShapeStorage::draw() {
    const int index = engine().random().range(0, static_cast<int>(shapeData.size()));
    return shapeData.at(static_cast<std::size_t>(index));
}

void ShapeStorage::onStart() {
    for (const auto& piece : shapeList)
        piece->CreateShape(draw());
}

void ShapeStorage::RequestNewShapes() {
    for (const auto& piece : shapeList)
        piece->RequestNewShape(draw());
}

Shape* ShapeStorage::GetCurrentSelectedShape() {
    for (const auto& piece : shapeList)
        if (!piece->IsOnStartPosition() && piece->IsAnyOfShapeSquareActive()) return piece.get();
    engine().log().error("There is no shape selected!");
    return nullptr;
}

} // namespace quorbel
