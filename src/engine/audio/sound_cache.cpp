#include "engine/audio/sound_cache.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/audio/synth.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/cache_bytes.hpp"
#include "engine/storage/cache_folder.hpp"

namespace engine {

namespace {

using cache_bytes::hashBytes;
using cache_bytes::put;
using cache_bytes::take;

// An entry: the magic, the synthesiser's revision, the sample rate, the channel count, the
// description's hash, the name's length and bytes, the number of samples and their
// checksum, then the samples (16 bits each, this machine's byte order).
constexpr std::array<char, 4> kMagic{'Q', 'S', 'C', '1'};
constexpr std::string_view kExtension = ".pcm";
// A multiple of 8 bytes, as the checksum reads in parts need.
constexpr std::size_t kCheckBlockValues = 32 * 1024;

std::size_t headerSize(std::string_view name) {
    return kMagic.size() + 3 * sizeof(std::uint32_t) + sizeof(std::uint64_t) +
           sizeof(std::uint32_t) + name.size() + 2 * sizeof(std::uint64_t);
}

std::string header(const SoundKey& key, std::uint64_t values, std::uint64_t sum) {
    std::string out(kMagic.data(), kMagic.size());
    put(out, static_cast<std::uint32_t>(Synth::Revision));
    put(out, static_cast<std::uint32_t>(key.sampleRate));
    put(out, static_cast<std::uint32_t>(key.channels));
    put(out, hashBytes(key.description));
    put(out, static_cast<std::uint32_t>(key.name.size()));
    out.append(key.name);
    put(out, values);
    put(out, sum);
    return out;
}

std::uint64_t checksumOf(const std::vector<std::int16_t>& samples) {
    return cache_bytes::checksum(reinterpret_cast<const unsigned char*>(samples.data()),
                                 samples.size() * sizeof(std::int16_t));
}

} // namespace

SoundCache::SoundCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path SoundCache::entryFile(const SoundKey& key) const {
    std::uint64_t h = hashBytes(key.name);
    for (const std::uint64_t part :
         {hashBytes(key.description), static_cast<std::uint64_t>(Synth::Revision),
          static_cast<std::uint64_t>(key.sampleRate), static_cast<std::uint64_t>(key.channels)})
        h = cache_bytes::mix(h, part);
    return folder_ / (cache_bytes::hexName(h) + std::string(kExtension));
}

std::shared_ptr<const StreamedSamples> SoundCache::open(const SoundKey& key,
                                                        std::size_t values) const {
    const std::size_t sampleBytes = values * sizeof(std::int16_t);
    if (values == 0 || sampleBytes > kMaxSampleBytes) return nullptr;
    const std::filesystem::path file = entryFile(key);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return nullptr; // missing, most often

    const auto checked = [&]() -> std::shared_ptr<const StreamedSamples> {
        const std::size_t head = headerSize(key.name);
        if (size != head + sampleBytes) return nullptr;
        std::ifstream in(file, std::ios::binary);
        std::string stored(head, '\0');
        if (!in.read(stored.data(), static_cast<std::streamsize>(head))) return nullptr;
        std::size_t at = head - sizeof(std::uint64_t);
        const auto sum = take<std::uint64_t>(stored, at);
        if (stored != header(key, values, sum)) return nullptr;
        auto samples = StreamedSamples::open(file, head, values);
        if (!samples) return nullptr;
        // Checked in blocks through the descriptor that plays them, so what is played is
        // what was checked even if the entry is replaced meanwhile.
        std::vector<std::int16_t> block(kCheckBlockValues);
        std::uint64_t h = cache_bytes::kFnvOffset;
        for (std::size_t from = 0; from < values; from += block.size()) {
            const std::size_t n = std::min(block.size(), values - from);
            samples->read(from, block.data(), n);
            h = cache_bytes::checksum(reinterpret_cast<const unsigned char*>(block.data()),
                                      n * sizeof(std::int16_t), h);
        }
        return h == sum ? samples : nullptr;
    };
    auto samples = checked();
    // A damaged entry, or another sound's under a colliding name: stored anew.
    if (!samples) std::filesystem::remove(file, ec);
    return samples;
}

std::optional<std::vector<std::int16_t>> SoundCache::load(const SoundKey& key,
                                                          std::size_t values) const {
    const auto streamed = open(key, values);
    if (!streamed) return std::nullopt;
    std::vector<std::int16_t> samples(values);
    streamed->read(0, samples.data(), values);
    return samples;
}

bool SoundCache::store(const SoundKey& key, const std::vector<std::int16_t>& samples) const {
    const std::size_t sampleBytes = samples.size() * sizeof(std::int16_t);
    if (samples.empty() || sampleBytes > kMaxSampleBytes) return false;
    std::string entry = header(key, samples.size(), checksumOf(samples));
    entry.append(reinterpret_cast<const char*>(samples.data()), sampleBytes);
    // Unsynced: a crash keeps the old file or the new one, and a power loss at worst
    // leaves samples the checksum refuses.
    if (!makeCacheFolder(folder_) ||
        writeFileAtomically(entryFile(key), entry, Durability::Unsynced))
        return false;
    keepNewestEntries(folder_, kExtension, kMaxEntries);
    return true;
}

} // namespace engine
