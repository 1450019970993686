#pragma once
// Spins its object about the vertical axis, one whole turn every 2 seconds, for ever.
#include "engine/core/component.hpp"

namespace quorbel {

class CircleMove : public engine::Component {
public:
    static constexpr double turnSeconds = 2.0;

    void onStart() override;
};

} // namespace quorbel
