#pragma once
// Sprites placed in the world rather than on a canvas.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// A sprite in the world, outside any canvas: centred on its object, `size` world
/// units large before the object's scale. Sorted with the canvases by sortingOrder.
class SpriteRenderer final : public Component {
public:
    std::string sprite; ///< under assets/sprites/
    Color color{};
    int sortingOrder = 0;
    Vec2 size{1, 1};
};

} // namespace engine
