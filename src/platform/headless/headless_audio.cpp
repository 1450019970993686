#include "platform/headless/headless_audio.hpp"

#include <algorithm>
#include <sstream>

#include "engine/audio/audio_clip.hpp"

namespace engine {

namespace {
const char* kindName(AudioRequest::Kind kind) {
    switch (kind) {
    case AudioRequest::Kind::Play:
        return "play";
    case AudioRequest::Kind::Stop:
        return "stop";
    case AudioRequest::Kind::Pause:
        return "pause";
    case AudioRequest::Kind::Resume:
        return "resume";
    case AudioRequest::Kind::Mute:
        return "mute";
    case AudioRequest::Kind::Unmute:
        return "unmute";
    }
    return "?";
}
} // namespace

std::string describe(const AudioRequest& r) {
    std::ostringstream out;
    out << r.frame << ' ' << kindName(r.kind) << ' ' << r.source << ' ' << r.clip;
    if (r.loop) out << " loop";
    if (r.muted) out << " muted";
    if (r.kind == AudioRequest::Kind::Play && r.volume != 1) out << " volume=" << r.volume;
    return out.str();
}

VoiceId HeadlessAudioDevice::play(const PlayRequest& request) {
    std::erase_if(voices_, [this](const Voice& v) {
        return v.clock.ended(time_.realtime, v.duration, v.loop);
    });
    Voice& v = voices_.emplace_back();
    v.id = next_++;
    v.source = request.source;
    v.clip = request.clip.name;
    v.loop = request.loop;
    v.muted = request.muted;
    v.volume = request.volume;
    v.duration = request.clip.duration;
    v.clock = VoiceClock(time_.realtime);
    record(AudioRequest::Kind::Play, v);
    return v.id;
}

HeadlessAudioDevice::Voice* HeadlessAudioDevice::find(VoiceId id) {
    const auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return nullptr;
    if (it->clock.ended(time_.realtime, it->duration, it->loop)) {
        voices_.erase(it);
        return nullptr;
    }
    return &*it;
}

void HeadlessAudioDevice::stop(VoiceId id) {
    if (Voice* v = find(id)) {
        record(AudioRequest::Kind::Stop, *v);
        std::erase_if(voices_, [id](const Voice& other) { return other.id == id; });
    }
}

void HeadlessAudioDevice::pause(VoiceId id) {
    if (Voice* v = find(id)) {
        v->clock.pause(time_.realtime);
        record(AudioRequest::Kind::Pause, *v);
    }
}

void HeadlessAudioDevice::resume(VoiceId id) {
    if (Voice* v = find(id)) {
        v->clock.resume(time_.realtime);
        record(AudioRequest::Kind::Resume, *v);
    }
}

void HeadlessAudioDevice::setMuted(VoiceId id, bool muted) {
    if (Voice* v = find(id)) {
        v->muted = muted;
        record(muted ? AudioRequest::Kind::Mute : AudioRequest::Kind::Unmute, *v);
    }
}

std::size_t HeadlessAudioDevice::liveVoices() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) {
            return !v.clock.ended(time_.realtime, v.duration, v.loop);
        }));
}

void HeadlessAudioDevice::record(AudioRequest::Kind kind, const Voice& v) {
    requests_.push_back(
        {time_.frameCount, kind, v.source, v.clip, v.loop, v.muted, v.volume, v.id});
}

} // namespace engine
