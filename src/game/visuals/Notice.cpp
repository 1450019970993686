#include "game/visuals/Notice.hpp"

namespace quorbel {

void Notice::show() {
    if (engine::SceneObject* m = message.get()) m->setActive(true);
    cancelInvoke("Hide");
    invoke("Hide", seconds);
}

void Notice::hide() {
    if (engine::SceneObject* m = message.get()) m->setActive(false);
}

} // namespace quorbel
