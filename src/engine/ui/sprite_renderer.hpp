#pragma once
// Sprites placed in the world rather than on a canvas.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// A sprite in the world, outside any canvas: centred on its object, `size` world
/// units large before the object's scale. Sorted with the canvases by sortingOrder.
class SpriteRenderer final : public Component {
public:
    /// Under assets/sprites/.
    [[nodiscard]] const std::string& sprite() const { return sprite_; }
    [[nodiscard]] Color color() const { return color_; }
    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    [[nodiscard]] Vec2 size() const { return size_; }
    // The setters tell the draw list (scene_changes.hpp).
    void setSprite(std::string_view sprite) { setDrawn(sprite_, sprite); }
    void setColor(Color color) { setDrawn(color_, color); }
    void setSortingOrder(int order) { setDrawn(sortingOrder_, order); }
    void setSize(Vec2 size) { setDrawn(size_, size); }

private:
    std::string sprite_;
    Color color_{};
    int sortingOrder_ = 0;
    Vec2 size_{1, 1};
};

} // namespace engine
