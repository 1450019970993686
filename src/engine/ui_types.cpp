#include "engine/ui_types.hpp"

#include "engine/canvas.hpp"
#include "engine/ui_rect.hpp"

namespace engine {

void registerUiTypes(Registry& registry) {
    registry.objectKey(rectObjectKey());
    registry.component<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
    registry.component<RectMask>("RectMask");
}

} // namespace engine
