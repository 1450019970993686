#include "game/audio/SfxManager.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/engine.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

void SfxManager::onCreate() {
    // The switch starts as the player left it (on when never set).
    if (keepSingleInstance(*this, sfxInstance))
        musicToggle = engine().prefs().getInt(keys::kSoundOn, 1) != 0;
}

void SfxManager::playClear(int lines) {
    if (lines <= 0) return;
    play(lines == 1   ? &SfxManager::clearOne
         : lines == 2 ? &SfxManager::clearTwo
                      : &SfxManager::clearThree);
}

void SfxManager::play(engine::Ref<engine::AudioClip> SfxManager::*clip) {
    SfxManager* service = sfxInstance.get();
    if (!service || !service->musicToggle) return;
    if (engine::AudioSource* source = service->Audio.get()) source->PlayOneShot(service->*clip);
}

} // namespace quorbel
