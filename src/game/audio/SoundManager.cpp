#include "game/audio/SoundManager.hpp"

#include "engine/engine.hpp"
#include "game/audio/BGScript.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

namespace {

void light(const engine::Ref<engine::Image>& look, bool on) {
    if (engine::Image* image = look.get())
        image->setTint(on ? SoundManager::kLit : SoundManager::kUnlit);
}

} // namespace

void SoundManager::onStart() {
    showMusic(BGScript::BgInstance->Audio->isPlaying());
    showFx(SfxManager::sfxInstance->musicToggle);
}

void SoundManager::showFx(bool on) {
    toggleFxtxt->setText(on ? "OFF" : "ON");
    light(fxSwitchLook, on);
}

void SoundManager::showMusic(bool on) {
    toggleMusictxt->setText(on ? "OFF" : "ON");
    light(musicSwitchLook, on);
}

void SoundManager::SfxToggle() {
    SfxManager& sfx = *SfxManager::sfxInstance;
    sfx.musicToggle = !sfx.musicToggle;
    engine().prefs().setInt(keys::kSoundOn, sfx.musicToggle ? 1 : 0);
    showFx(sfx.musicToggle);
}

void SoundManager::MusicToggle() {
    engine::AudioSource& music = *BGScript::BgInstance->Audio;
    const bool on = !music.isPlaying();
    if (on)
        music.Play();
    else
        music.Pause();
    engine().prefs().setInt(keys::kMusicOn, on ? 1 : 0);
    showMusic(on);
}

} // namespace quorbel
