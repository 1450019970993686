#include "game/board/Delete.hpp"

#include "engine/engine.hpp"

namespace quorbel {

void Delete::onUpdate() {
    // Scheduled every frame; the first of these calls removes the effect.
    invoke("DeleteObject", 0.3);
}

void Delete::removeObject() {
    engine().destroy(gameObject());
}

} // namespace quorbel
