#include "platform/sdl/raster_cache.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/atomic_file.hpp"
#include "engine/storage/cache_bytes.hpp"
#include "engine/storage/cache_folder.hpp"

namespace engine::sdl {

namespace {

using cache_bytes::checksum;
using cache_bytes::hashBytes;
using cache_bytes::put;
using cache_bytes::take;

// An entry: the magic, the width and height asked for, the SVG's hash, the sprite path's length and
// bytes, the pixels' width, height and checksum, then the pixels, row after row, 4 bytes each
// (RGBA), in the byte order of this machine (the cache never leaves it).
static_assert(sizeof(Rgba) == 4, "pixels are stored as they lie in memory");
// (QRC1 entries held pictures in their own shape, narrower or lower than asked: misses now.)
constexpr std::array<char, 4> kMagic{'Q', 'R', 'C', '2'};
constexpr std::string_view kExtension = ".rgba";

std::size_t headerSize(std::string_view spritePath) {
    return kMagic.size() + 2 * sizeof(std::uint32_t) + sizeof(std::uint64_t) +
           sizeof(std::uint32_t) + spritePath.size() + 2 * sizeof(std::uint32_t) +
           sizeof(std::uint64_t);
}

std::size_t pixelBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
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
        h = cache_bytes::mix(h, part);
    return folder_ / (cache_bytes::hexName(h) + std::string(kExtension));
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

    // Unsynced: a crash keeps the old file or the new one, and a power loss at worst
    // leaves pixels the checksum refuses.
    if (!makeCacheFolder(folder_) ||
        writeFileAtomically(entryFile(spritePath, svgHash, width, height), entry,
                            Durability::Unsynced)) {
        unwritable_ = true;
        return false;
    }
    keepNewestEntries(folder_, kExtension, kMaxEntries);
    return true;
}

} // namespace engine::sdl
