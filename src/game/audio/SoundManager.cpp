#include "game/audio/SoundManager.hpp"

#include "game/audio/BGScript.hpp"
#include "game/audio/SfxManager.hpp"

namespace quorbel {

void SoundManager::onStart() {
    toggleMusictxt->text = BGScript::BgInstance->Audio->isPlaying() ? "OFF" : "ON";
    toggleFxtxt->text = SfxManager::sfxInstance->musicToggle ? "OFF" : "ON";
}

void SoundManager::SfxToggle() {
    SfxManager& sfx = *SfxManager::sfxInstance;
    sfx.musicToggle = !sfx.musicToggle;
    toggleFxtxt->text = sfx.musicToggle ? "OFF" : "ON";
}

void SoundManager::MusicToggle() {
    engine::AudioSource& music = *BGScript::BgInstance->Audio;
    if (music.isPlaying()) {
        music.Pause();
        toggleMusictxt->text = "ON";
    } else {
        music.Play();
        toggleMusictxt->text = "OFF";
    }
}

} // namespace quorbel
