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

std::optional<std::vector<std::int16_t>> SoundCache::load(const SoundKey& key,
                                                          std::size_t values) const {
    const std::size_t sampleBytes = values * sizeof(std::int16_t);
    if (values == 0 || sampleBytes > kMaxSampleBytes) return std::nullopt;
    const std::filesystem::path file = entryFile(key);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt; // missing, most often

    // Read straight into the samples, so that the sound is never in memory twice.
    std::vector<std::int16_t> samples;
    const auto read = [&] {
        const std::size_t head = headerSize(key.name);
        if (size != head + sampleBytes) return false;
        std::ifstream in(file, std::ios::binary);
        std::string stored(head, '\0');
        if (!in.read(stored.data(), static_cast<std::streamsize>(head))) return false;
        std::size_t at = head - sizeof(std::uint64_t);
        const auto sum = take<std::uint64_t>(stored, at);
        if (stored != header(key, values, sum)) return false;
        samples.resize(values);
        if (!in.read(reinterpret_cast<char*>(samples.data()),
                     static_cast<std::streamsize>(sampleBytes)))
            return false;
        return checksumOf(samples) == sum;
    };
    if (!read()) {
        // A damaged entry, or another sound's under a colliding name: stored anew.
        std::filesystem::remove(file, ec);
        return std::nullopt;
    }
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
