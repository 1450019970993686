#pragma once
// The mixing core of the sound output: voices of 16-bit interleaved samples summed into
// the output buffer that the audio back end asks for.
//
// The back end calls mix() from its audio thread (SDL's audio callback); everything else
// is called from the game's thread. Both take one lock, held for a short copy on the
// game's side and for one mix on the audio side. mix() never allocates or frees: a voice
// holds a shared reference to its samples, and only the game's thread drops it (when
// the slot is taken again or reaped), so the last reference never goes on the audio
// thread.
//
// A voice's samples are held in memory, or streamed from a file (streamed_samples.hpp): a
// streamed voice reads one block ahead into a buffer of its own, allocated when it starts,
// and plays exactly the values a held copy of the file would.
//
// Voices follow the audio device contract (audio_device.hpp): an id is never 0 and never
// handed out twice; a voice is live until it is stopped or, when it does not loop, until
// its last sample has been mixed; a request for any other id does nothing. A paused voice
// keeps its place; a muted one goes on playing silently, so it stays in step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/streamed_samples.hpp"

namespace engine {

class Mixer {
public:
    static constexpr std::size_t kMaxVoices = 32;
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;
    using Stream = std::shared_ptr<const StreamedSamples>;
    /// Values a streamed voice reads at a time: about 0.19 s of stereo at 44.1 kHz.
    static constexpr std::size_t kStreamBlockValues = 16 * 1024;

    /// What a voice plays: samples held in memory or streamed; null when neither.
    struct Sound {
        Samples held;
        Stream streamed;

        Sound() = default;
        Sound(std::nullptr_t) {}
        Sound(Samples samples) : held(std::move(samples)) {}
        Sound(Stream stream) : streamed(std::move(stream)) {}
        [[nodiscard]] std::size_t size() const;
        explicit operator bool() const { return held || streamed; }
    };

    /// Output and every voice's samples have `channels` interleaved channels (1 or 2).
    explicit Mixer(int channels = 2);

    [[nodiscard]] int channels() const { return channels_; }

    /// Starts a voice; 0 when every slot is busy or the samples are empty or not whole
    /// frames. `volume` is clamped to 0..1.
    VoiceId play(Sound sound, bool loop, float volume, bool muted = false, bool paused = false);
    void stop(VoiceId voice);
    void setPaused(VoiceId voice, bool paused);
    void setMuted(VoiceId voice, bool muted);
    void setVolume(VoiceId voice, float volume);
    /// Scales every voice (0..1); 1 at first.
    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const;

    /// Whether `voice` is live: started, neither stopped nor ended.
    [[nodiscard]] bool isLive(VoiceId voice) const;
    [[nodiscard]] std::size_t liveVoices() const;
    /// Releases the samples of voices that ended on the audio thread.
    void reap();

    /// The audio thread: writes `frames` frames of the sum of the live voices into `out`
    /// (frames * channels values), clipped to 16 bits; silence when nothing plays.
    void mix(std::int16_t* out, std::size_t frames);

private:
    struct Slot {
        VoiceId id = 0; ///< 0: free
        Sound sound;
        std::vector<std::int16_t> block; ///< a streamed voice's values [blockAt, blockEnd)
        std::size_t blockAt = 0;
        std::size_t blockEnd = 0;
        std::size_t at = 0; ///< next value to mix
        float volume = 1;
        bool loop = false;
        bool muted = false;
        bool paused = false;
        bool ended = false; ///< set by mix(); the game's thread frees the slot
    };

    Slot* find(VoiceId voice);
    [[nodiscard]] const Slot* find(VoiceId voice) const;
    void mixVoice(Slot& slot, float gain, float* sum, std::size_t values);
    /// The slot's values from its place on, and how many of them follow there.
    static const std::int16_t* valuesAt(Slot& slot, std::size_t& available);

    const int channels_;
    mutable std::mutex mutex_;
    std::array<Slot, kMaxVoices> slots_;
    VoiceId next_ = 1;
    float master_ = 1;
};

} // namespace engine
