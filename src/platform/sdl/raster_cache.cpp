#include "platform/sdl/raster_cache.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/atomic_file.hpp"

namespace engine::sdl {

namespace {

// An entry: the magic, the width and height asked for, the SVG's hash, the sprite path's length and
// bytes, the pixels' width, height and checksum, then the pixels, row after row, 4 bytes each
// (RGBA), in the byte order of this machine (the cache never leaves it).
static_assert(sizeof(Rgba) == 4, "pixels are stored as they lie in memory");
constexpr std::array<char, 4> kMagic{'Q', 'R', 'C', '1'};
constexpr std::string_view kExtension = ".rgba";

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t hashBytes(std::string_view bytes, std::uint64_t h = kFnvOffset) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= kFnvPrime;
    }
    return h;
}

/// A checksum of the pixels, eight bytes at a time: cheap next to reading them.
std::uint64_t checksum(const unsigned char* data, std::size_t size) {
    std::uint64_t h = kFnvOffset;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + at, 8);
        h = (h ^ word) * kFnvPrime;
        h ^= h >> 29;
    }
    return hashBytes(std::string_view(reinterpret_cast<const char*>(data) + at, size - at), h);
}

std::size_t headerSize(std::string_view spritePath) {
    return kMagic.size() + 2 * sizeof(std::uint32_t) + sizeof(std::uint64_t) +
           sizeof(std::uint32_t) + spritePath.size() + 2 * sizeof(std::uint32_t) +
           sizeof(std::uint64_t);
}

std::size_t pixelBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

template <class T> void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <class T> T take(const std::string& in, std::size_t& at) {
    T value{};
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
}

} // namespace

RasterCache::RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool RasterCache::worthKeeping(int width, int height) {
    return width > 0 && height > 0 &&
           static_cast<long long>(width) * height >= static_cast<long long>(kMinPixels);
}

std::filesystem::path RasterCache::entryFile(std::string_view spritePath, std::uint64_t svgHash,
                                             int width, int height) const {
    std::uint64_t h = hashBytes(spritePath);
    for (const std::uint64_t part :
         {svgHash, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)})
        h = (h ^ part) * kFnvPrime;
    std::array<char, 17> name{};
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 15; i >= 0; --i, h >>= 4)
        name[static_cast<std::size_t>(i)] = kHex[h & 0xf];
    return folder_ / (std::string(name.data(), 16) + std::string(kExtension));
}

std::optional<Pixels> RasterCache::load(std::string_view spritePath, std::string_view svgBytes,
                                        int width, int height) {
    if (!worthKeeping(width, height)) return std::nullopt;
    const std::uint64_t svgHash = hashBytes(svgBytes);
    const std::filesystem::path file = entryFile(spritePath, svgHash, width, height);
    // The pixels are at most the size asked for.
    const std::size_t largest = headerSize(spritePath) + pixelBytes(width, height);
    std::string bytes;
    const ReadResult read = readWholeFile(file, bytes, largest);
    if (read.status == ReadStatus::Missing) return std::nullopt;

    Pixels pixels;
    const auto matches = [&] {
        if (!read.ok() || bytes.size() < headerSize(spritePath)) return false;
        if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return false;
        std::size_t at = kMagic.size();
        if (take<std::uint32_t>(bytes, at) != static_cast<std::uint32_t>(width) ||
            take<std::uint32_t>(bytes, at) != static_cast<std::uint32_t>(height) ||
            take<std::uint64_t>(bytes, at) != svgHash ||
            take<std::uint32_t>(bytes, at) != spritePath.size())
            return false;
        if (std::string_view(bytes).substr(at, spritePath.size()) != spritePath) return false;
        at += spritePath.size();
        const auto pixelWidth = take<std::uint32_t>(bytes, at);
        const auto pixelHeight = take<std::uint32_t>(bytes, at);
        const auto sum = take<std::uint64_t>(bytes, at);
        if (pixelWidth < 1 || pixelHeight < 1 || pixelWidth > static_cast<std::uint32_t>(width) ||
            pixelHeight > static_cast<std::uint32_t>(height))
            return false;
        pixels.width = static_cast<int>(pixelWidth);
        pixels.height = static_cast<int>(pixelHeight);
        if (bytes.size() - at != pixelBytes(pixels.width, pixels.height)) return false;
        return sum == checksum(reinterpret_cast<const unsigned char*>(bytes.data()) + at,
                               bytes.size() - at);
    };
    if (!matches()) {
        // Another sprite's entry under a colliding name, or a damaged one: stored anew.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return std::nullopt;
    }
    pixels.data.resize(static_cast<std::size_t>(pixels.width) *
                       static_cast<std::size_t>(pixels.height));
    std::memcpy(pixels.data.data(), bytes.data() + headerSize(spritePath),
                pixelBytes(pixels.width, pixels.height));
    return pixels;
}

bool RasterCache::store(std::string_view spritePath, std::string_view svgBytes, int width,
                        int height, const Pixels& pixels) {
    if (unwritable_ || !worthKeeping(width, height) || pixels.width < 1 || pixels.height < 1 ||
        pixels.width > width || pixels.height > height ||
        pixels.data.size() * sizeof(Rgba) != pixelBytes(pixels.width, pixels.height))
        return false;
    const auto* raw = reinterpret_cast<const unsigned char*>(pixels.data.data());
    const std::size_t size = pixelBytes(pixels.width, pixels.height);

    const std::uint64_t svgHash = hashBytes(svgBytes);
    std::string entry;
    entry.reserve(headerSize(spritePath) + size);
    entry.append(kMagic.data(), kMagic.size());
    put(entry, static_cast<std::uint32_t>(width));
    put(entry, static_cast<std::uint32_t>(height));
    put(entry, svgHash);
    put(entry, static_cast<std::uint32_t>(spritePath.size()));
    entry.append(spritePath);
    put(entry, static_cast<std::uint32_t>(pixels.width));
    put(entry, static_cast<std::uint32_t>(pixels.height));
    put(entry, checksum(raw, size));
    entry.append(reinterpret_cast<const char*>(raw), size);

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Unsynced: a crash keeps the old file or the new one, and a power loss at worst
    // leaves pixels the checksum refuses.
    if (ec || writeFileAtomically(entryFile(spritePath, svgHash, width, height), entry,
                                  Durability::Unsynced)) {
        unwritable_ = true;
        return false;
    }
    keepTheNewest();
    return true;
}

void RasterCache::keepTheNewest() {
    struct Entry {
        std::filesystem::file_time_type written;
        std::filesystem::path file;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = item.path().filename().string();
        if (const auto tmp = name.find(std::string(kExtension) + ".tmp-");
            tmp != std::string::npos) {
            // Left by a run killed while it stored an entry.
            removeStaleTemporaryFiles(folder_ / name.substr(0, tmp + kExtension.size()));
            continue;
        }
        if (!name.ends_with(kExtension)) continue;
        std::error_code timeError;
        const auto written = item.last_write_time(timeError);
        if (!timeError) entries.push_back({written, item.path()});
    }
    if (entries.size() <= kMaxEntries) return;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.written > b.written; });
    for (std::size_t i = kMaxEntries; i < entries.size(); ++i)
        std::filesystem::remove(entries[i].file, ec);
}

} // namespace engine::sdl
