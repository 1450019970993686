#pragma once
// A counter button: each tap counts one, and the wallet rises to the counter whenever the
// counter has reached it.
#include <cstdint>

#include "engine/core/component.hpp"

namespace quorbel {

class addCoin : public engine::Component {
public:
    std::int32_t count = 0;

    void onUpdate() override;
    void countTap();
};

} // namespace quorbel
