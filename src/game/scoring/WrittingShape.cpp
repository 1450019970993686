#include "game/scoring/WrittingShape.hpp"

#include "engine/core/scene_object.hpp"

namespace quorbel {

void WrittingShape::DeactivateWritting() {
    gameObject().setActive(false);
}

} // namespace quorbel
