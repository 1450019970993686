#pragma once
// Where sounds are played: the headless device records requests (headless_audio.hpp), a
// backend plays them. The audio system owns one device; see audio_system.hpp.
//
// Contract of every device:
// - play() returns an id that is unique for the device's lifetime and never 0, or 0 when
//   the sound cannot be played;
// - a voice stays valid until it is stopped or, when it does not loop, until it has
//   played for its clip's duration (time spent paused does not count);
// - any request with an id that is not valid (0, never handed out, stopped, ended) is a
//   silent no-op.
#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;

struct PlayRequest {
    const AudioClip& clip;
    bool loop = false;
    float volume = 1; ///< 0 to 1
    bool muted = false;
    std::string_view source; ///< the path of the requesting object, for traces
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual VoiceId play(const PlayRequest& request) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    /// A muted voice goes on playing, silently.
    virtual void setMuted(VoiceId voice, bool muted) = 0;
};

} // namespace engine
