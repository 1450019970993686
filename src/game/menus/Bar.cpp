#include "game/menus/Bar.hpp"

#include "engine/engine.hpp"
#include "engine/ui/tween.hpp"

namespace quorbel {

void Bar::onStart() {
    AnimateBar();
    invoke("SangStart", 5.0);
}

void Bar::AnimateBar() {
    if (engine::SceneObject* fill = bar.get())
        engine().system<engine::Tweens>().scaleX(*fill, 1.0f, static_cast<double>(time));
}

void Bar::SangStart() {
    engine().loadScene("MainMenu");
}

} // namespace quorbel
