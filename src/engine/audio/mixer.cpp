#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::size_t kChunkValues = 1024;

float clampVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

} // namespace

Mixer::Mixer(int channels) : channels_(std::clamp(channels, 1, 2)) {}

Mixer::Slot* Mixer::find(VoiceId voice) {
    if (voice == 0) return nullptr;
    for (Slot& slot : slots_)
        if (slot.id == voice) return slot.ended ? nullptr : &slot;
    return nullptr;
}

const Mixer::Slot* Mixer::find(VoiceId voice) const {
    return const_cast<Mixer*>(this)->find(voice);
}

std::size_t Mixer::Sound::size() const {
    return held ? held->size() : streamed ? streamed->size() : 0;
}

VoiceId Mixer::play(Sound sound, bool loop, float volume, bool muted, bool paused) {
    const auto channels = static_cast<std::size_t>(channels_);
    if (sound.size() == 0 || sound.size() % channels != 0) return 0;
    std::vector<std::int16_t> block(sound.held ? 0 : kStreamBlockValues);
    Slot released; // dropped after the lock, on this thread
    const std::lock_guard lock(mutex_);
    const auto free = std::find_if(slots_.begin(), slots_.end(),
                                   [](const Slot& s) { return s.id == 0 || s.ended; });
    if (free == slots_.end()) return 0;
    released = std::move(*free);
    *free = Slot{next_++,
                 std::move(sound),
                 std::move(block),
                 0,
                 0,
                 0,
                 clampVolume(volume),
                 loop,
                 muted,
                 paused,
                 false};
    return free->id;
}

void Mixer::stop(VoiceId voice) {
    Slot released;
    const std::lock_guard lock(mutex_);
    if (Slot* slot = find(voice)) {
        released = std::move(*slot);
        *slot = Slot{};
    }
}

void Mixer::setPaused(VoiceId voice, bool paused) {
    const std::lock_guard lock(mutex_);
    if (Slot* slot = find(voice)) slot->paused = paused;
}

void Mixer::setMuted(VoiceId voice, bool muted) {
    const std::lock_guard lock(mutex_);
    if (Slot* slot = find(voice)) slot->muted = muted;
}

void Mixer::setVolume(VoiceId voice, float volume) {
    const std::lock_guard lock(mutex_);
    if (Slot* slot = find(voice)) slot->volume = clampVolume(volume);
}

void Mixer::setMasterVolume(float volume) {
    const std::lock_guard lock(mutex_);
    master_ = clampVolume(volume);
}

float Mixer::masterVolume() const {
    const std::lock_guard lock(mutex_);
    return master_;
}

bool Mixer::isLive(VoiceId voice) const {
    const std::lock_guard lock(mutex_);
    return find(voice) != nullptr;
}

std::size_t Mixer::liveVoices() const {
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        slots_.begin(), slots_.end(), [](const Slot& s) { return s.id != 0 && !s.ended; }));
}

void Mixer::reap() {
    std::array<Slot, kMaxVoices> released;
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].ended) {
            released[i] = std::move(slots_[i]);
            slots_[i] = Slot{};
        }
}

const std::int16_t* Mixer::valuesAt(Slot& slot, std::size_t& available) {
    if (slot.sound.held) {
        available = slot.sound.held->size() - slot.at;
        return slot.sound.held->data() + slot.at;
    }
    if (slot.at < slot.blockAt || slot.at >= slot.blockEnd) {
        const std::size_t n = std::min(slot.block.size(), slot.sound.streamed->size() - slot.at);
        slot.sound.streamed->read(slot.at, slot.block.data(), n);
        slot.blockAt = slot.at;
        slot.blockEnd = slot.at + n;
    }
    available = slot.blockEnd - slot.at;
    return slot.block.data() + (slot.at - slot.blockAt);
}

void Mixer::mixVoice(Slot& slot, float gain, float* sum, std::size_t values) {
    const std::size_t size = slot.sound.size();
    std::size_t done = 0;
    while (done < values) {
        if (slot.at >= size) {
            if (!slot.loop) {
                slot.ended = true;
                return;
            }
            slot.at = 0;
        }
        std::size_t available = 0;
        const std::int16_t* from = valuesAt(slot, available);
        const std::size_t n = std::min(values - done, available);
        if (gain > 0)
            for (std::size_t i = 0; i < n; ++i)
                sum[done + i] += gain * static_cast<float>(from[i]);
        slot.at += n;
        done += n;
    }
    if (!slot.loop && slot.at >= size) slot.ended = true;
}

void Mixer::mix(std::int16_t* out, std::size_t frames) {
    std::array<float, kChunkValues> sum; // a whole number of frames of either width
    const std::size_t total = frames * static_cast<std::size_t>(channels_);
    const std::lock_guard lock(mutex_);
    for (std::size_t start = 0; start < total; start += kChunkValues) {
        const std::size_t values = std::min(kChunkValues, total - start);
        std::fill_n(sum.begin(), values, 0.0f);
        for (Slot& slot : slots_) {
            if (slot.id == 0 || slot.ended || slot.paused) continue;
            mixVoice(slot, slot.muted ? 0.0f : slot.volume * master_, sum.data(), values);
        }
        for (std::size_t i = 0; i < values; ++i)
            out[start + i] =
                static_cast<std::int16_t>(std::lround(std::clamp(sum[i], -32768.0f, 32767.0f)));
    }
}

} // namespace engine
