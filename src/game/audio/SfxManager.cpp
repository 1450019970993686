#include "game/audio/SfxManager.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/engine.hpp"

namespace quorbel {

void SfxManager::onCreate() {
    keepSingleInstance(*this, sfxInstance);
}

void SfxManager::play(engine::Ref<engine::AudioClip> SfxManager::*clip) {
    SfxManager* service = sfxInstance.get();
    if (!service || !service->musicToggle) return;
    if (engine::AudioSource* source = service->Audio.get()) source->PlayOneShot(service->*clip);
}

} // namespace quorbel
