#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/engine.hpp"

namespace engine {

std::optional<AudioSource::Sound> AudioSource::start(AudioSystem& audio, const AudioClip& played,
                                                     bool loops, float gain) {
    const std::string path = gameObject().path();
    const Voice voice = audio.play({played, loops, std::clamp(gain, 0.0f, 1.0f), mute_, path});
    if (!voice) return std::nullopt;
    return Sound{voice, VoiceClock(audio.now()), played.duration, loops};
}

void AudioSource::forgetEnded(double now) {
    if (main_ && main_->clock.ended(now, main_->duration, main_->loop)) main_.reset();
    std::erase_if(oneShots_,
                  [now](const Sound& s) { return s.clock.ended(now, s.duration, s.loop); });
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    AudioSystem& audio = engine().system<AudioSystem>();
    forgetEnded(audio.now());
    if (main_) audio.stop(main_->voice);
    main_ = start(audio, *clip, loop, volume);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    AudioSystem& audio = engine().system<AudioSystem>();
    forgetEnded(audio.now());
    if (auto sound = start(audio, *oneShot, false, volume * volumeScale))
        oneShots_.push_back(*sound);
}

void AudioSource::Pause() {
    if (!hasSounds()) return;
    AudioSystem& audio = engine().system<AudioSystem>();
    const double now = audio.now();
    forgetEnded(now);
    eachSound([&](Sound& s) {
        if (s.clock.paused()) return;
        s.clock.pause(now);
        audio.pause(s.voice);
    });
}

void AudioSource::UnPause() {
    if (!hasSounds()) return;
    AudioSystem& audio = engine().system<AudioSystem>();
    const double now = audio.now();
    forgetEnded(now);
    eachSound([&](Sound& s) {
        if (!s.clock.paused()) return;
        s.clock.resume(now);
        audio.resume(s.voice);
    });
}

void AudioSource::Stop() {
    if (!hasSounds()) return;
    AudioSystem& audio = engine().system<AudioSystem>();
    forgetEnded(audio.now());
    eachSound([&](Sound& s) { audio.stop(s.voice); });
    main_.reset();
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!main_ || main_->clock.paused()) return false;
    return !main_->clock.ended(engine().time().realtime, main_->duration, main_->loop);
}

void AudioSource::setMute(bool mute) {
    if (mute_ == mute) return;
    mute_ = mute;
    if (!hasSounds()) return;
    AudioSystem& audio = engine().system<AudioSystem>();
    forgetEnded(audio.now());
    eachSound([&](Sound& s) { audio.setMuted(s.voice, mute); });
}

void AudioSource::onEnable() {
    if (awake_) return;
    awake_ = true;
    if (playOnAwake && !gameObject().isDestroyQueued()) Play();
}

void AudioSource::onDisable() {
    if (!main_ || !main_->loop) return;
    engine().system<AudioSystem>().stop(main_->voice);
    main_.reset();
}

void AudioSource::onDestroy() {
    Stop();
}

} // namespace engine
