#pragma once
// A small synthesiser: a sound described in JSON (layers of oscillators and noise with
// envelopes, and optionally a sequence of notes) rendered to 16-bit PCM. Deterministic:
// the same description, rate and channel count give the same samples (noise is seeded).
// docs/sounds.md describes the format.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/synth_description.hpp"

namespace engine {

/// A description that does not fit the format. `field()` is the path of the field at
/// fault ("layers[2].freq", or "" for the whole description); `what()` says it in full.
class SynthError : public std::runtime_error {
public:
    SynthError(std::string field, const std::string& problem);
    [[nodiscard]] const std::string& field() const { return field_; }

private:
    std::string field_;
};

/// A render given up because its stop flag was set (the window closing meanwhile).
class SynthStopped : public std::runtime_error {
public:
    SynthStopped() : std::runtime_error("synthesis stopped") {}
};

/// Interleaved 16-bit samples: frames() * channels values, left first in stereo.
struct PcmBuffer {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    [[nodiscard]] std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

namespace synth_detail {
/// One sounding part: a layer, or a note turned into one.
struct Voice {
    Wave wave = Wave::Sine;
    double freq = 0;    ///< Hz; for noise an optional low-pass cut-off, 0 for none
    double freqEnd = 0; ///< Hz at the end of the length, 0 for no glide
    bool exponentialGlide = true;
    double start = 0;  ///< s
    double length = 0; ///< s, release included
    double attack = 0.005, decay = 0, sustain = 1, release = 0.05;
    double gain = 1;
    double pan = 0;                           ///< -1 left, 0 centre, 1 right
    double vibratoRate = 0, vibratoDepth = 0; ///< Hz, semitones
    std::uint64_t seed = 0;                   ///< for noise
};
} // namespace synth_detail

/// A checked description, ready to render any number of times.
class Synth {
public:
    static constexpr int DefaultSampleRate = 44100;
    /// Raised whenever a change here alters the samples a description renders to: sounds
    /// kept on disk from an earlier run are keyed by it.
    static constexpr int Revision = 1;
    /// The most seconds of sound all layers and notes together may make: rendering costs
    /// time in proportion to it, so a small description cannot hold up the game for long.
    /// The game's music makes about 190.
    static constexpr double MaxWorkSeconds = 1200;

    /// Reads and checks a description. Throws SynthError naming the field at fault.
    explicit Synth(const nlohmann::json& description);
    explicit Synth(const SynthDescription& description) : Synth(description.json()) {}

    [[nodiscard]] double duration() const { return duration_; }
    [[nodiscard]] bool loops() const { return loop_; }
    /// The seconds of sound its layers and notes make together (at most MaxWorkSeconds).
    [[nodiscard]] double workSeconds() const { return workSeconds_; }

    /// The sound at `sample_rate` (8000 to 192000) in 1 or 2 channels: exactly
    /// round(duration * sample_rate) frames. Throws SynthError for another rate or count, and
    /// SynthStopped as soon as `stop` is set.
    [[nodiscard]] PcmBuffer render(int sample_rate = DefaultSampleRate, int channels = 1,
                                   const std::atomic<bool>* stop = nullptr) const;

private:
    double duration_ = 0;
    double gain_ = 1;
    bool loop_ = false;
    double workSeconds_ = 0;
    std::vector<synth_detail::Voice> voices_;
};

/// Checks and renders in one step. Throws SynthError.
[[nodiscard]] PcmBuffer synthesize(const nlohmann::json& description,
                                   int sample_rate = Synth::DefaultSampleRate, int channels = 1,
                                   const std::atomic<bool>* stop = nullptr);
/// The same for a description kept from a file; an empty one is a SynthError.
[[nodiscard]] PcmBuffer synthesize(const SynthDescription& description,
                                   int sample_rate = Synth::DefaultSampleRate, int channels = 1,
                                   const std::atomic<bool>* stop = nullptr);

/// The MIDI number of a note name: a letter A to G, an optional '#' or 'b', an octave
/// from -1 to 9 ("C4" is 60, "A4" is 69). Empty for anything else or outside 0 to 127.
[[nodiscard]] std::optional<int> midiFromNoteName(std::string_view name);

/// The frequency of a MIDI note number in equal temperament, A4 (69) at 440 Hz.
[[nodiscard]] double midiToHz(double midi);

} // namespace engine
