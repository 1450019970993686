#include "engine/physics/box_collider.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/physics/contacts.hpp"

namespace engine {

Aabb2D BoxCollider2D::worldBox() const {
    const SceneObject& object = gameObject();
    const Vec3 position = object.position();
    const Vec3 scale = object.lossyScale();
    const Vec2 centre{position.x + offset_.x * scale.x, position.y + offset_.y * scale.y};
    const Vec2 half{std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.y * scale.y) * 0.5f};
    return {centre - half, centre + half};
}

// Registered from creation to destruction, so that the contact order follows the order
// in which boxes came to life, whatever is hidden or shown in between.
void BoxCollider2D::onCreate() {
    engine().system<ContactSystem>().add(*this);
}

void BoxCollider2D::onDestroy() {
    if (ContactSystem* contacts = engine().findSystem<ContactSystem>()) contacts->remove(*this);
}

} // namespace engine
