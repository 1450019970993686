#pragma once
// A short-lived effect (a cleared square's burst): removes itself 0.3 s after its first
// frame.
#include "engine/core/component.hpp"

namespace quorbel {

class Delete : public engine::Component {
public:
    void onUpdate() override;
    void removeObject();
};

} // namespace quorbel
