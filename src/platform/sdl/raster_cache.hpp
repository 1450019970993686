#pragma once
// Large sprites rasterised in an earlier run, kept on disk: reading one back is a copy of
// its pixels, where rasterising the full-screen backdrop from its SVG takes tens of
// milliseconds, most of the time to the first frame.
//
// An entry is found by the sprite's path, the bytes of its SVG file and the pixel size, so
// an edited picture never shows its old pixels. Every entry holds its key and a checksum of
// its pixels and is read whole, so a damaged or foreign file is only a miss (and is
// removed). The cache is a convenience: when the folder cannot be written it is simply not
// used, and nothing about it reaches the error log.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/sdl/pixels.hpp"

namespace engine::sdl {

class RasterCache {
public:
    /// Sprites smaller than this many pixels rasterise in about a millisecond or less and
    /// are not kept.
    static constexpr int kMinPixels = 256 * 256;
    /// The most entries the folder keeps; the oldest go first.
    static constexpr std::size_t kMaxEntries = 32;

    /// Keeps its entries in `folder`, made when the first entry is stored.
    explicit RasterCache(std::filesystem::path folder);

    [[nodiscard]] static bool worthKeeping(int width, int height);

    /// The pixels stored for this sprite asked for at this size, or nothing.
    std::optional<Pixels> load(std::string_view spritePath, std::string_view svgBytes, int width,
                               int height);
    /// Keeps the sprite rasterised for `width` x `height` for the next run. Returns whether
    /// it was written.
    bool store(std::string_view spritePath, std::string_view svgBytes, int width, int height,
               const Pixels& pixels);

private:
    [[nodiscard]] std::filesystem::path
    entryFile(std::string_view spritePath, std::uint64_t svgHash, int width, int height) const;

    std::filesystem::path folder_;
    bool unwritable_ = false; ///< a store failed: no more tries this run
};

} // namespace engine::sdl
