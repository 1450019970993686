#include "game/minigame/AudioController.hpp"

#include "engine/engine.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

void AudioController::onCreate() {
    if (!instance_) instance_ = this;
}

void AudioController::onStart() {
    source = gameObject().getComponent<engine::AudioSource>();
    playBackgroundMusic();
}

void AudioController::onUpdate() {
    if (engine::AudioSource* s = source.get())
        s->setMute(engine().prefs().getString(keys::kTapSound) != "True");
}

void AudioController::playBackgroundMusic() {
    if (engine::AudioSource* s = source.get()) {
        s->clip = backgroundMusic;
        s->Play();
    }
}

void AudioController::playPlayerDiesClip() {
    if (engine::AudioSource* s = source.get()) s->PlayOneShot(playerDies);
}
void AudioController::playCollectStarClip() {
    if (engine::AudioSource* s = source.get()) s->PlayOneShot(collectStar);
}
void AudioController::playTapClip() {
    if (engine::AudioSource* s = source.get()) s->PlayOneShot(tapScreen);
}

} // namespace quorbel
