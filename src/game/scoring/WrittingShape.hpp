#pragma once
// A praise writing: the end of its showing calls DeactivateWritting, which hides it.
#include "engine/core/component.hpp"

namespace quorbel {

class WrittingShape : public engine::Component {
public:
    void DeactivateWritting();
};

} // namespace quorbel
