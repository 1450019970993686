#include "game/visuals/Notice.hpp"

namespace quorbel {

void Notice::Show() {
    if (engine::SceneObject* m = message.get()) m->setActive(true);
    cancelInvoke("Hide");
    invoke("Hide", seconds);
}

void Notice::Hide() {
    if (engine::SceneObject* m = message.get()) m->setActive(false);
}

} // namespace quorbel
