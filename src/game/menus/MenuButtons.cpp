#include "game/menus/MenuButtons.hpp"

#include "engine/engine.hpp"

namespace quorbel {

void MenuButtons::onCreate() {
    if (!engine().isEditor()) engine().log().setEnabled(false);
}

void MenuButtons::LoadScene(std::string name) {
    engine().loadScene(name);
}

} // namespace quorbel
