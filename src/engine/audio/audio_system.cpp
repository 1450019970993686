#include "engine/audio/audio_system.hpp"

namespace engine {

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), device_(engine.platform().makeAudioDevice(engine.time())) {}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : engine_.platform().makeAudioDevice(engine_.time());
    ++generation_;
}

Voice AudioSystem::play(const PlayRequest& request) {
    if (onPlay) onPlay(request);
    return {generation_, device_->play(request)};
}

void AudioSystem::stop(Voice voice) {
    if (AudioDevice* d = current(voice)) d->stop(voice.id);
}

void AudioSystem::pause(Voice voice) {
    if (AudioDevice* d = current(voice)) d->pause(voice.id);
}

void AudioSystem::resume(Voice voice) {
    if (AudioDevice* d = current(voice)) d->resume(voice.id);
}

void AudioSystem::setMuted(Voice voice, bool muted) {
    if (AudioDevice* d = current(voice)) d->setMuted(voice.id, muted);
}

} // namespace engine
