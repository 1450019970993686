#pragma once
// The tray: deals a random shape to every piece when the game starts and again when all
// of them have been placed, and tells the board which piece was just dropped.
#include <vector>

#include "engine/core/component.hpp"
#include "game/board/Shape.hpp"
#include "game/board/ShapeData.hpp"

namespace quorbel {

class ShapeStorage : public engine::Component {
public:
    std::vector<engine::Ref<ShapeData>> shapeData;
    std::vector<engine::Ref<Shape>> shapeList;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void RequestNewShapes();
    /// The first piece away from its tray place that shows cells, or null (logged).
    [[nodiscard]] Shape* GetCurrentSelectedShape();

private:
    [[nodiscard]] const engine::Ref<ShapeData>& draw();
};

} // namespace quorbel
