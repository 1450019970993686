#include "engine/physics/physics_types.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/scene/registry.hpp"

namespace engine {

void registerPhysicsTypes(Registry& registry) {
    registry.component<BoxCollider2D>("BoxCollider2D")
        .field("size", &BoxCollider2D::size, &BoxCollider2D::setSize)
        .field("offset", &BoxCollider2D::offset, &BoxCollider2D::setOffset)
        .field("enabled", &BoxCollider2D::isEnabled, &BoxCollider2D::setEnabled);
}

} // namespace engine
