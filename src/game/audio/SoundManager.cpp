#include "game/audio/SoundManager.hpp"

#include "game/audio/BGScript.hpp"
#include "game/audio/SfxManager.hpp"

namespace quorbel {

void SoundManager::onStart() {
    toggleMusictxt->setText(BGScript::BgInstance->Audio->isPlaying() ? "OFF" : "ON");
    toggleFxtxt->setText(SfxManager::sfxInstance->musicToggle ? "OFF" : "ON");
}

void SoundManager::SfxToggle() {
    SfxManager& sfx = *SfxManager::sfxInstance;
    sfx.musicToggle = !sfx.musicToggle;
    toggleFxtxt->setText(sfx.musicToggle ? "OFF" : "ON");
}

void SoundManager::MusicToggle() {
    engine::AudioSource& music = *BGScript::BgInstance->Audio;
    if (music.isPlaying()) {
        music.Pause();
        toggleMusictxt->setText("ON");
    } else {
        music.Play();
        toggleMusictxt->setText("OFF");
    }
}

} // namespace quorbel
