#include "game/audio/BGScript.hpp"

#include "engine/core/scene_object.hpp"
#include "game/audio/SfxManager.hpp"

namespace quorbel {

void BGScript::onCreate() {
    keepSingleInstance(*this, BgInstance);
}

void BGScript::onStart() {
    Audio = gameObject().getComponent<engine::AudioSource>();
}

} // namespace quorbel
