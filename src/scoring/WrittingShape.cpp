/*
 * Switches off the whole game object that carries the writing.
 */
#include "scoring/WrittingShape.hpp"

#include "engine/scene_object.hpp"

namespace quorbel {

void WrittingShape::DeactivateWritting() {
    gameObject().setActive(false);
}

} // namespace quorbel
