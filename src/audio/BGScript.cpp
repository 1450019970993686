/*
 * Keeps one music object alive across scene loads and finds its audio source on start.
 */
#include "audio/BGScript.hpp"

#include "audio/SfxManager.hpp"
#include "engine/scene_object.hpp"

namespace quorbel {

void BGScript::onCreate() {
    keepSingleInstance(*this, BgInstance);
}

void BGScript::onStart() {
    Audio = gameObject().getComponent<engine::AudioSource>();
}

} // namespace quorbel
