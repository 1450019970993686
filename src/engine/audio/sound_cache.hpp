#pragma once
// Long synthesised sounds kept on disk from an earlier run: the music takes about half a
// second of processor to synthesise, reading it back a few milliseconds.
//
// An entry is found by the clip's name, its synth description (as canonical JSON), the
// synthesiser's revision, the sample rate and the channel count, so an edited sound never
// plays its old samples. Every entry holds its key and a checksum of its samples, and is
// read only when its size is exactly what the description renders to, so a damaged,
// foreign or huge file is only a miss (and is removed). The cache is a convenience: when
// the folder cannot be written it is not used, and nothing about it reaches the error log.
// Loads and stores may run on any thread; entries are written atomically.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/streamed_samples.hpp"

namespace engine {

struct SoundKey {
    std::string_view name;
    std::string_view description; ///< the synth description, canonical JSON
    int sampleRate = 0;
    int channels = 0;
};

class SoundCache {
public:
    /// Shorter sounds synthesise in a millisecond or two and are not kept.
    static constexpr double kMinSeconds = 1.0;
    /// The most entries the folder keeps; the oldest go first.
    static constexpr std::size_t kMaxEntries = 16;
    /// No entry is larger: ten minutes of stereo at 48 kHz.
    static constexpr std::size_t kMaxSampleBytes = std::size_t{600} * 48000 * 2 * 2;

    explicit SoundCache(std::filesystem::path folder);

    [[nodiscard]] static bool worthKeeping(double seconds) { return seconds >= kMinSeconds; }

    /// The samples stored for this key, exactly `values` of them (frames times channels),
    /// or nothing.
    [[nodiscard]] std::optional<std::vector<std::int16_t>> load(const SoundKey& key,
                                                                std::size_t values) const;
    /// The same samples, checked whole as load() does, then left in the file to be read as
    /// they are played; null on a miss.
    [[nodiscard]] std::shared_ptr<const StreamedSamples> open(const SoundKey& key,
                                                              std::size_t values) const;
    /// Keeps the samples for the next run; whether they were written.
    bool store(const SoundKey& key, const std::vector<std::int16_t>& samples) const;

private:
    [[nodiscard]] std::filesystem::path entryFile(const SoundKey& key) const;

    std::filesystem::path folder_;
};

} // namespace engine
