#pragma once
// The floating points marker of a move: drifts towards a target and removes itself 1.5 s
// after its first frame, or as soon as it reaches the target when `removeOnArrival` is on
// (a marker that flies into the score, instead of resting on what lies there).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace quorbel {

class MoveCongNam : public engine::Component {
public:
    engine::Vec3 targetPosition{};
    float moveSpeed = 5;
    bool removeOnArrival = false;

    void onUpdate() override;
    void removeObject();
};

} // namespace quorbel
