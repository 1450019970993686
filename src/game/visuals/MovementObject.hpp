#pragma once
// Walks its object at constant speed from waypoint to waypoint in the x-y plane, and
// starts over at the first after the last. The object's z is always written as 0, so a
// waypoint with another z is reached in x and y but never counts as reached.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace quorbel {

class MovementObject : public engine::Component {
public:
    /// World units per second of game time; a negative speed walks away.
    float speed = 0.05f;
    /// The waypoints in world space, in visiting order.
    std::vector<engine::Vec3> position;
    /// The waypoint being approached.
    std::int32_t index = 0;

    /// Squared distance below which the object is at its waypoint.
    static constexpr float kArrivedSquared = 9.99999944e-11f;

    /// Without waypoints the object stays where it is.
    void onUpdate() override;
};

} // namespace quorbel
