#include "engine/audio/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/random.hpp"

namespace engine {

using Json = nlohmann::json;
using synth_detail::Voice;

SynthError::SynthError(std::string field, const std::string& problem)
    : std::runtime_error("synth: " + (field.empty() ? std::string() : field + ": ") + problem),
      field_(std::move(field)) {}

namespace {

constexpr double MaxSeconds = 600;
constexpr double MaxHz = 20000;
/// The shortest fade in or out of any sound, so that nothing starts or stops with a click.
constexpr double MinFade = 0.003;
/// The fade at the end of a sound that does not loop.
constexpr double EndFade = 0.005;
/// Low-passed noise is scaled to about this loudness (RMS) whatever its cut-off.
constexpr double FilteredNoiseRms = 0.35;

std::string formatNumber(double value) {
    std::string text = std::to_string(value);
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.')) text.pop_back();
    return text;
}

/// How far a number may go: `low` and `high` included unless said otherwise.
struct Range {
    double low;
    double high;
    bool lowOpen = false;

    [[nodiscard]] bool holds(double v) const { return (lowOpen ? v > low : v >= low) && v <= high; }
    [[nodiscard]] std::string text() const {
        return lowOpen ? "above " + formatNumber(low) + " and at most " + formatNumber(high)
                       : "from " + formatNumber(low) + " to " + formatNumber(high);
    }
};

const Range Unit{0, 1};
const Range Seconds{0, MaxSeconds};
const Range PositiveSeconds{0, MaxSeconds, true};
const Range Hertz{0, MaxHz, true};

/// Reads the fields of one JSON object, each once, and refuses the ones it did not read.
class Fields {
public:
    Fields(const Json& json, std::string path) : json_(json), path_(std::move(path)) {
        if (!json_.is_object()) throw SynthError(path_, "expected an object");
    }

    [[nodiscard]] std::string pathOf(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }
    [[nodiscard]] bool has(std::string_view key) {
        read_.insert(std::string(key));
        return json_.contains(std::string(key));
    }
    const Json& at(std::string_view key) {
        read_.insert(std::string(key));
        return json_.at(std::string(key));
    }

    std::optional<double> number(std::string_view key, Range range) {
        if (!has(key)) return std::nullopt;
        const Json& value = json_.at(std::string(key));
        if (!value.is_number()) throw SynthError(pathOf(key), "expected a number");
        const double v = value.get<double>();
        if (!std::isfinite(v) || !range.holds(v))
            throw SynthError(pathOf(key), "must be " + range.text() + ", not " + formatNumber(v));
        return v;
    }
    double number(std::string_view key, Range range, double fallback) {
        return number(key, range).value_or(fallback);
    }
    double required(std::string_view key, Range range) {
        const auto v = number(key, range);
        if (!v) throw SynthError(pathOf(key), "required");
        return *v;
    }
    std::optional<std::string> text(std::string_view key) {
        if (!has(key)) return std::nullopt;
        const Json& value = json_.at(std::string(key));
        if (!value.is_string()) throw SynthError(pathOf(key), "expected a string");
        return value.get<std::string>();
    }
    std::optional<bool> flag(std::string_view key) {
        if (!has(key)) return std::nullopt;
        const Json& value = json_.at(std::string(key));
        if (!value.is_boolean()) throw SynthError(pathOf(key), "expected true or false");
        return value.get<bool>();
    }
    const Json* array(std::string_view key) {
        if (!has(key)) return nullptr;
        const Json& value = json_.at(std::string(key));
        if (!value.is_array()) throw SynthError(pathOf(key), "expected a list");
        return &value;
    }

    /// Call when every known field has been read: any other is a mistake ("comment" aside).
    void finish() {
        static_cast<void>(text("comment"));
        for (const auto& [key, value] : json_.items())
            if (!read_.contains(key)) throw SynthError(pathOf(key), "unknown field");
    }

private:
    const Json& json_;
    std::string path_;
    std::set<std::string, std::less<>> read_;
};

Wave waveNamed(const std::string& name, const std::string& path) {
    static const std::array<std::pair<std::string_view, Wave>, 5> waves = {{
        {"sine", Wave::Sine},
        {"square", Wave::Square},
        {"triangle", Wave::Triangle},
        {"saw", Wave::Saw},
        {"noise", Wave::Noise},
    }};
    for (const auto& [n, wave] : waves)
        if (n == name) return wave;
    throw SynthError(path, "'" + name + "' is not sine, square, triangle, saw or noise");
}

/// The fields a layer, a note and a voice share: wave, envelope, gain, pan, vibrato.
void readSound(Fields& f, Voice& v) {
    if (auto wave = f.text("wave")) v.wave = waveNamed(*wave, f.pathOf("wave"));
    v.attack = f.number("attack", Seconds, v.attack);
    v.decay = f.number("decay", Seconds, v.decay);
    v.sustain = f.number("sustain", Unit, v.sustain);
    v.release = f.number("release", Seconds, v.release);
    v.gain = f.number("gain", Unit, v.gain);
    v.pan = f.number("pan", Range{-1, 1}, v.pan);
    if (f.has("vibrato")) {
        Fields vib(f.at("vibrato"), f.pathOf("vibrato"));
        v.vibratoRate = vib.required("rate", Range{0, 50, true});
        v.vibratoDepth = vib.required("depth", Range{0, 12});
        vib.finish();
    }
}

std::uint64_t mixSeed(std::uint64_t seed, std::size_t index) {
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (static_cast<std::uint64_t>(index) + 1);
    z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27u)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31u);
}

double pitchOf(const Json& pitch, const std::string& path) {
    if (pitch.is_number()) {
        const double midi = pitch.get<double>();
        if (!std::isfinite(midi) || midi < 0 || midi > 127)
            throw SynthError(path, "a MIDI number must be from 0 to 127");
        return midi;
    }
    if (pitch.is_string()) {
        if (auto midi = midiFromNoteName(pitch.get<std::string>())) return *midi;
        throw SynthError(path, "'" + pitch.get<std::string>() +
                                   "' is not a note name such as C4, F#5 or Bb3");
    }
    throw SynthError(path, "expected a MIDI number or a note name");
}

/// The envelope of a voice over its length, in seconds from its start.
class Envelope {
public:
    explicit Envelope(const Voice& v)
        : length_(v.length), attack_(std::max(v.attack, std::min(MinFade, v.length / 2))),
          decay_(v.sustain < 1 ? std::max(v.decay, MinFade) : 0), sustain_(v.sustain) {
        const double release = std::max(v.release, std::min(MinFade, v.length / 2));
        gate_ = std::max(length_ - release, 0.0);
        atGate_ = held(gate_);
    }

    [[nodiscard]] double at(double t) const {
        if (t < gate_) return held(t);
        if (t >= length_) return 0;
        const double left = 1 - (t - gate_) / (length_ - gate_);
        return atGate_ * left * left;
    }

private:
    // Attack, decay and sustain while the note is held.
    [[nodiscard]] double held(double t) const {
        if (t < attack_) return t / attack_;
        if (t < attack_ + decay_) {
            const double left = 1 - (t - attack_) / decay_;
            return sustain_ + (1 - sustain_) * left * left;
        }
        return sustain_;
    }

    double length_, attack_, decay_, sustain_;
    double gate_ = 0, atGate_ = 0;
};

/// The correction of a band-limited step (polyBLEP) at phase `t` for a step of `dt`.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double oscillator(Wave wave, double phase, double dt) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * std::numbers::pi * phase);
    case Wave::Triangle:
        if (phase < 0.25) return 4 * phase;
        if (phase < 0.75) return 2 - 4 * phase;
        return 4 * phase - 4;
    case Wave::Saw:
        return 2 * phase - 1 - polyBlep(phase, dt);
    case Wave::Square: {
        const double naive = phase < 0.5 ? 1 : -1;
        double shifted = phase + 0.5;
        if (shifted >= 1) shifted -= 1;
        return naive + polyBlep(phase, dt) - polyBlep(shifted, dt);
    }
    case Wave::Noise:
        break;
    }
    return 0;
}

void renderVoice(const Voice& v, double rate, int channels, bool loop, std::vector<float>& mix,
                 const std::atomic<bool>* stop) {
    const auto frames = static_cast<std::int64_t>(mix.size()) / channels;
    if (frames == 0) return;
    const std::int64_t first = std::llround(v.start * rate);
    const std::int64_t count = std::llround(v.length * rate);
    const Envelope envelope(v);
    const double left = std::min(1.0, 1 - v.pan);
    const double right = std::min(1.0, 1 + v.pan);
    const double glideTo = v.freqEnd > 0 ? v.freqEnd : v.freq;
    Random noise(v.seed);
    double phase = 0;
    double lowPass = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (stop && (i & 0xffff) == 0 && stop->load(std::memory_order_relaxed))
            throw SynthStopped();
        std::int64_t frame = first + i;
        if (frame >= frames) {
            if (!loop) break;
            frame %= frames;
        }
        const double t = static_cast<double>(i) / rate;
        const double u = std::min(t / v.length, 1.0);
        double freq = v.freq;
        if (glideTo != v.freq)
            freq = v.exponentialGlide ? v.freq * std::pow(glideTo / v.freq, u)
                                      : v.freq + (glideTo - v.freq) * u;
        if (v.vibratoDepth > 0)
            freq *=
                std::exp2(v.vibratoDepth / 12 * std::sin(2 * std::numbers::pi * v.vibratoRate * t));
        double value = 0;
        if (v.wave == Wave::Noise) {
            const double white = static_cast<double>(noise.nextU32()) / 2147483648.0 - 1; // [-1, 1)
            if (v.freq > 0) {
                const double a =
                    1 - std::exp(-2 * std::numbers::pi * std::min(freq, rate / 2) / rate);
                lowPass += a * (white - lowPass);
                // A one-pole filter keeps a/(2-a) of the power of uniform noise (1/3).
                const double rms = std::sqrt(a / (2 - a) / 3);
                value = std::clamp(lowPass * FilteredNoiseRms / rms, -1.0, 1.0);
            } else {
                value = white;
            }
        } else {
            const double dt = freq / rate;
            // Above half the rate a tone only aliases: it is left out instead.
            if (dt < 0.5) value = oscillator(v.wave, phase, dt);
            phase += dt;
            phase -= std::floor(phase);
        }
        const double sample = value * envelope.at(t) * v.gain;
        if (channels == 1) {
            mix[static_cast<std::size_t>(frame)] += static_cast<float>(sample);
        } else {
            const auto at = static_cast<std::size_t>(frame) * 2;
            mix[at] += static_cast<float>(sample * left);
            mix[at + 1] += static_cast<float>(sample * right);
        }
    }
}

} // namespace

Synth::Synth(const Json& description) {
    Fields top(description, "");
    duration_ = top.required("duration", Range{0, MaxSeconds, true});
    gain_ = top.number("gain", Unit, 1);
    loop_ = top.flag("loop").value_or(false);
    std::uint64_t seed = 1;
    if (top.has("seed")) {
        const Json& value = top.at("seed");
        if (!value.is_number_unsigned() &&
            !(value.is_number_integer() && value.get<std::int64_t>() >= 0))
            throw SynthError("seed", "expected a whole number from 0 up");
        seed = value.get<std::uint64_t>();
    }

    if (const Json* layers = top.array("layers")) {
        for (std::size_t i = 0; i < layers->size(); ++i) {
            const std::string path = "layers[" + std::to_string(i) + "]";
            Fields f((*layers)[i], path);
            Voice v;
            readSound(f, v);
            v.start = f.number("start", Seconds, 0);
            if (v.start >= duration_)
                throw SynthError(f.pathOf("start"), "after the end of the sound");
            v.length = f.number("length", PositiveSeconds, duration_ - v.start);
            const bool noise = v.wave == Wave::Noise;
            v.freq = noise ? f.number("freq", Hertz, 0) : f.required("freq", Hertz);
            v.freqEnd = f.number("freqEnd", Hertz, 0);
            if (noise && v.freqEnd > 0 && v.freq == 0)
                throw SynthError(f.pathOf("freqEnd"), "a noise glide needs a freq to start from");
            if (auto glide = f.text("glide")) {
                if (*glide != "exponential" && *glide != "linear")
                    throw SynthError(f.pathOf("glide"), "must be exponential or linear");
                v.exponentialGlide = *glide == "exponential";
            }
            f.finish();
            v.seed = mixSeed(seed, i);
            voices_.push_back(v);
        }
    }

    std::map<std::string, Voice, std::less<>> named;
    if (top.has("voices")) {
        Fields voices(top.at("voices"), "voices");
        for (const auto& [name, value] : top.at("voices").items()) {
            if (name == "comment") continue;
            Fields f(voices.at(name), voices.pathOf(name));
            Voice v;
            readSound(f, v);
            f.finish();
            named.emplace(name, v);
        }
        voices.finish();
    }

    const Json* notes = top.array("notes");
    const auto tempo = top.number("tempo", Range{0, 1000, true});
    if (notes && !notes->empty() && !tempo) throw SynthError("tempo", "required with notes");
    if (notes) {
        const double beat = 60 / tempo.value_or(120);
        for (std::size_t i = 0; i < notes->size(); ++i) {
            const std::string path = "notes[" + std::to_string(i) + "]";
            Fields f((*notes)[i], path);
            Voice v;
            if (auto name = f.text("voice")) {
                const auto found = named.find(*name);
                if (found == named.end())
                    throw SynthError(f.pathOf("voice"), "no voice named '" + *name + "'");
                v = found->second;
            }
            readSound(f, v);
            v.start = f.required("at", Range{0, 100000}) * beat;
            if (v.start >= duration_)
                throw SynthError(f.pathOf("at"), "after the end of the sound");
            v.length = f.required("len", Range{0, 10000, true}) * beat;
            if (!f.has("pitch")) throw SynthError(f.pathOf("pitch"), "required");
            v.freq = midiToHz(pitchOf(f.at("pitch"), f.pathOf("pitch")));
            if (v.wave == Wave::Noise)
                throw SynthError(f.pathOf("wave"), "a note needs a pitched wave, not noise");
            f.finish();
            v.seed = mixSeed(seed, voices_.size());
            voices_.push_back(v);
        }
    }
    top.finish();
    if (voices_.empty()) throw SynthError("layers", "no layer and no note: the sound is silent");
    for (const Voice& v : voices_)
        workSeconds_ += loop_ ? v.length : std::min(v.length, duration_ - v.start);
    if (workSeconds_ > MaxWorkSeconds)
        throw SynthError("", "its layers and notes sound " + formatNumber(workSeconds_) +
                                 " s in all, over the limit of " + formatNumber(MaxWorkSeconds) +
                                 " s");
}

PcmBuffer Synth::render(int sample_rate, int channels, const std::atomic<bool>* stop) const {
    if (sample_rate < 8000 || sample_rate > 192000)
        throw SynthError("sampleRate",
                         "must be from 8000 to 192000, not " + std::to_string(sample_rate));
    if (channels != 1 && channels != 2)
        throw SynthError("channels", "must be 1 or 2, not " + std::to_string(channels));
    const double rate = sample_rate;
    const auto frames = static_cast<std::size_t>(std::llround(duration_ * rate));
    const auto width = static_cast<std::size_t>(channels);
    std::vector<float> mix(frames * width, 0.0f);
    for (const Voice& v : voices_)
        renderVoice(v, rate, channels, loop_, mix, stop);

    PcmBuffer out;
    out.sampleRate = sample_rate;
    out.channels = channels;
    out.samples.resize(mix.size());
    const auto fade = std::min(frames, static_cast<std::size_t>(std::llround(EndFade * rate)));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        double level = gain_;
        // A looping sound runs on into its own start, so only a sound that stops fades out.
        if (!loop_ && frame + fade >= frames && fade > 0)
            level *= static_cast<double>(frames - 1 - frame) / static_cast<double>(fade);
        for (std::size_t c = 0; c < width; ++c) {
            double x = mix[frame * width + c] * level;
            if (!std::isfinite(x)) x = 0;
            x = std::clamp(x, -1.0, 1.0);
            out.samples[frame * width + c] = static_cast<std::int16_t>(std::lrint(x * 32767));
        }
    }
    return out;
}

PcmBuffer synthesize(const Json& description, int sample_rate, int channels,
                     const std::atomic<bool>* stop) {
    return Synth(description).render(sample_rate, channels, stop);
}

PcmBuffer synthesize(const SynthDescription& description, int sample_rate, int channels,
                     const std::atomic<bool>* stop) {
    return synthesize(description.json(), sample_rate, channels, stop);
}

std::optional<int> midiFromNoteName(std::string_view name) {
    static constexpr std::array<int, 7> semitones = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int midi = semitones[static_cast<std::size_t>(letter - 'A')];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++midi;
        ++at;
    } else if (name[at] == 'b') {
        --midi;
        ++at;
    }
    const std::string_view octave = name.substr(at);
    int number = 0;
    if (octave == "-1") {
        number = -1;
    } else if (octave.size() == 1 && octave[0] >= '0' && octave[0] <= '9') {
        number = octave[0] - '0';
    } else {
        return std::nullopt;
    }
    midi += 12 * (number + 1);
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

double midiToHz(double midi) {
    return 440 * std::exp2((midi - 69) / 12);
}

} // namespace engine
