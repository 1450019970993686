#include "game/board/MoveCongNam.hpp"

#include <cmath>

#include "engine/engine.hpp"

namespace quorbel {

void MoveCongNam::onUpdate() {
    engine::SceneObject& self = gameObject();
    const engine::Vec3 d = targetPosition - self.position();
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length > 0.1f) {
        const engine::Vec3 direction = length > 1e-5f ? d * (1.0f / length) : engine::Vec3{};
        self.setPosition(self.position() +
                         direction * (moveSpeed * static_cast<float>(engine().time().deltaTime)));
    } else if (removeOnArrival) {
        removeObject();
        return;
    }
    // Scheduled every frame; the first of these calls removes the marker.
    invoke("DeleteObject", 1.5);
}

void MoveCongNam::removeObject() {
    engine().destroy(gameObject());
}

} // namespace quorbel
