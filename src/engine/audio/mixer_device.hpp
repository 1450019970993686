#pragma once
// The audio device that plays through the engine's own mixer (mixer.hpp): a back end opens
// the sound output and calls Mixer::mix() from its audio callback; this device turns the
// game's requests into the mixer's voices. It holds nothing of any back end, so the desktop
// window and the web build share it, and tests drive it without one.
//
// Each clip is synthesised once, from its "synth" description, in the output format, and
// kept until the device closes; a clip with a recording instead is decoded once by the back
// end's decoder. A clip of SoundCache::kMinSeconds or more is read from the data folder's
// sound cache when it is there and stored in it when it is made, so the music is
// synthesised on the first start only; a clip the cache holds is streamed from its entry
// rather than held in memory. A clip of kSynthesizeAsideSeconds or more (the
// music) is made on a worker thread where threads exist: its voice is valid at once and
// starts sounding at the first update() after the samples are ready.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/synth.hpp"
#include "engine/core/log.hpp"

namespace engine {

/// The open sound output of a back end; closing it (destroying it) stops the callback.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// The driver that plays ("pulseaudio", "alsa", "disk", ...).
    [[nodiscard]] virtual std::string_view driver() const = 0;
};

struct MixerDeviceOptions {
    int sampleRate = Synth::DefaultSampleRate;
    int channels = 2;
    /// Recordings are under this folder.
    std::filesystem::path assetsDir;
    /// Where long sounds are kept between runs; none: every run synthesises them.
    std::optional<std::filesystem::path> cacheFolder;
    /// Decodes a recording into the output format; throws with the reason. Without one, a
    /// clip with a recording cannot be played.
    std::function<PcmBuffer(const std::filesystem::path& file)> decodeFile;
};

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
/// A web build without threads makes every clip at once, on the page's only thread.
inline constexpr bool kMixerThreadsAvailable = false;
#else
inline constexpr bool kMixerThreadsAvailable = true;
#endif

class MixerDevice final : public AudioDevice {
public:
    static constexpr double kSynthesizeAsideSeconds = 2.0;

    MixerDevice(MixerDeviceOptions options, Log& log);
    ~MixerDevice() override;
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    /// What the back end's callback mixes from.
    [[nodiscard]] Mixer& mixer() { return mixer_; }
    [[nodiscard]] const MixerDeviceOptions& options() const { return options_; }
    /// The output that plays the mixer; closed before anything else of the device.
    void attachOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }
    /// The output's driver, or "" without one.
    [[nodiscard]] std::string_view driver() const;

    VoiceId play(const PlayRequest& request) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setMuted(VoiceId voice, bool muted) override;

    /// Takes in the clips made meanwhile and forgets the ended voices; the window calls it
    /// every frame.
    void update();
    /// Whether a clip is still being made on a worker thread (until the update() that
    /// takes it in), or waits to be (holdMaking).
    [[nodiscard]] bool making() const { return !making_.empty() || !held_.empty(); }
    /// Until releaseMaking, the clips made aside (the music: synthesised, or read from the
    /// sound cache) are only noted, their voices waiting as while they are made: the window
    /// holds them until its first frame is on screen, which then has the processor and the
    /// disk to itself.
    void holdMaking() { holding_ = true; }
    void releaseMaking();
    /// Voices playing, paused or waiting for their samples.
    [[nodiscard]] std::size_t liveVoices();
    /// How many times a clip (by name) was started in the mixer.
    [[nodiscard]] std::uint64_t playsOf(std::string_view clip) const;

private:
    struct Playing {
        VoiceId mixerVoice = 0; ///< 0 while its clip is being made
        const AudioClip* clip = nullptr;
        bool loop = false;
        float volume = 1;
        bool muted = false;
        bool paused = false;
    };

    Playing* find(VoiceId id);
    bool start(Playing& p, const Mixer::Sound& sound);
    /// The clip's samples; null when it cannot be played or is being made (then `pending`).
    Mixer::Sound samplesFor(const AudioClip& clip, bool& pending);
    void cannotPlay(const AudioClip& clip, const std::exception& e);
    void takeMade();
    struct SynthJob;
    /// Starts making the clip on a worker thread (at once where none can start).
    void makeAside(const AudioClip& clip, const SynthJob& job);

    MixerDeviceOptions options_;
    Log& log_;
    Mixer mixer_;
    std::map<const AudioClip*, Mixer::Sound> sounds_; // null: cannot be played
    std::map<const AudioClip*, std::future<Mixer::Sound>> making_;
    std::map<const AudioClip*, std::shared_ptr<const SynthJob>> held_;
    bool holding_ = false;
    std::unordered_map<VoiceId, Playing> voices_;
    std::map<std::string, std::uint64_t, std::less<>> plays_;
    VoiceId next_ = 1;
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<AudioOutput> output_; // declared last: closed first
};

} // namespace engine
