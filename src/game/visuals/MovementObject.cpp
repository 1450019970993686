#include "game/visuals/MovementObject.hpp"

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/engine.hpp"

namespace quorbel {

void MovementObject::onUpdate() {
    if (position.empty()) return;
    const auto count = static_cast<std::int32_t>(position.size());
    if (index < 0 || index >= count) index = 0;
    engine::SceneObject& self = gameObject();
    const engine::Vec3 c = self.position();
    const engine::Vec3 t = position[static_cast<std::size_t>(index)];
    const float step = static_cast<float>(engine().time().deltaTime) * speed;

    const float dx = t.x - c.x;
    const float dy = t.y - c.y;
    const float d2 = dx * dx + dy * dy;
    engine::Vec2 next{t.x, t.y};
    if (!(d2 == 0 || (step >= 0 && d2 <= step * step))) {
        const float d = std::sqrt(d2);
        next = {c.x + dx / d * step, c.y + dy / d * step};
    }
    self.setPosition({next.x, next.y, 0});

    const engine::Vec3 p = self.position();
    const float ex = t.x - p.x, ey = t.y - p.y, ez = t.z - p.z;
    if (ex * ex + ey * ey + ez * ez < kArrivedSquared) index = index == count - 1 ? 0 : index + 1;
}

} // namespace quorbel
