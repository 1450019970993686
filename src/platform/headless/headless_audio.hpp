#pragma once
// The audio device without sound: it keeps every valid request in order so that tests
// and traces can tell which sounds the game asked for, and when. Voices end as a real
// device's would (after their clip's duration in real time, pauses left out), so a
// request for an ended voice is a no-op here too, and is not recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/voice_clock.hpp"
#include "engine/core/time.hpp"

namespace engine {

struct AudioRequest {
    enum class Kind { Play, Stop, Pause, Resume, Mute, Unmute };
    std::uint64_t frame = 0; ///< Time::frameCount when it was asked for
    Kind kind = Kind::Play;
    std::string source; ///< the requesting object's path
    std::string clip;   ///< the clip's name
    bool loop = false;
    bool muted = false; ///< the voice's state after the request
    float volume = 1;
    VoiceId voice = 0;
};

/// "12 play Board/Speaker pop loop muted volume=0.5": frame, kind, source, clip, then
/// the flags that are set; the volume only for plays, and only when it is not 1.
[[nodiscard]] std::string describe(const AudioRequest& request);

class HeadlessAudioDevice final : public AudioDevice {
public:
    /// Reads the frame number and real time from `time`, which must outlive the device.
    explicit HeadlessAudioDevice(const Time& time) : time_(time) {}

    VoiceId play(const PlayRequest& request) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setMuted(VoiceId voice, bool muted) override;

    [[nodiscard]] const std::vector<AudioRequest>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    /// Voices that were started and have neither been stopped nor ended.
    [[nodiscard]] std::size_t liveVoices() const;

private:
    struct Voice {
        VoiceId id = 0;
        std::string source, clip;
        bool loop = false;
        bool muted = false;
        float volume = 1;
        double duration = 0;
        VoiceClock clock;
    };

    Voice* find(VoiceId id);
    void record(AudioRequest::Kind kind, const Voice& voice);

    const Time& time_;
    VoiceId next_ = 1;
    std::vector<Voice> voices_;
    std::vector<AudioRequest> requests_;
};

/// The audio system's device when it is the headless one (tests, traces), else nullptr.
[[nodiscard]] inline HeadlessAudioDevice* headlessDevice(AudioSystem& audio) {
    return dynamic_cast<HeadlessAudioDevice*>(&audio.device());
}

} // namespace engine
