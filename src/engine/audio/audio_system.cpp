#include "engine/audio/audio_system.hpp"

namespace engine {

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), device_(engine.platform().makeAudioDevice(engine.time())) {}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : engine_.platform().makeAudioDevice(engine_.time());
    ++generation_;
    loops_.clear();
}

AudioSystem::Loop* AudioSystem::loopOf(Voice voice) {
    if (!current(voice)) return nullptr;
    for (Loop& loop : loops_)
        if (loop.id == voice.id) return &loop;
    return nullptr;
}

Voice AudioSystem::play(const PlayRequest& request) {
    if (onPlay) onPlay(request);
    const Voice voice{generation_, device_->play(request)};
    if (voice && request.loop) {
        loops_.push_back({voice.id, false});
        if (held_) device_->pause(voice.id);
    }
    return voice;
}

void AudioSystem::stop(Voice voice) {
    AudioDevice* d = current(voice);
    if (!d) return;
    d->stop(voice.id);
    std::erase_if(loops_, [&voice](const Loop& loop) { return loop.id == voice.id; });
}

void AudioSystem::pause(Voice voice) {
    if (Loop* loop = loopOf(voice)) loop->pausedByGame = true;
    if (AudioDevice* d = current(voice)) d->pause(voice.id);
}

void AudioSystem::resume(Voice voice) {
    Loop* loop = loopOf(voice);
    if (loop) loop->pausedByGame = false;
    if (held_ && loop) return; // it goes on when the hold ends
    if (AudioDevice* d = current(voice)) d->resume(voice.id);
}

void AudioSystem::holdLoops(bool held) {
    if (held == held_) return;
    held_ = held;
    for (const Loop& loop : loops_) {
        if (loop.pausedByGame) continue;
        if (held)
            device_->pause(loop.id);
        else
            device_->resume(loop.id);
    }
}

void AudioSystem::setMuted(Voice voice, bool muted) {
    if (AudioDevice* d = current(voice)) d->setMuted(voice.id, muted);
}

} // namespace engine
