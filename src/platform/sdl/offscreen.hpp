#pragma once
// Drawing without a window: SDL's software renderer on a surface in memory, so pictures
// of the game (the screenshot command, tests, benchmarks) need no display at all.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/engine.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/draw_item.hpp"
#include "platform/sdl/pixels.hpp"

namespace engine::sdl {

struct OffscreenOptions {
    [[nodiscard]] OffscreenOptions withKeptItems(bool keep) const {
        OffscreenOptions o = *this;
        o.keepUnchangedItems = keep;
        return o;
    }
    [[nodiscard]] OffscreenOptions withChangedAreasOnly(bool only) const {
        OffscreenOptions o = *this;
        o.changedAreasOnly = only;
        return o;
    }
    [[nodiscard]] OffscreenOptions withOpaqueSurface(bool isOpaque) const {
        OffscreenOptions o = *this;
        o.opaque = isOpaque;
        return o;
    }

    /// Keep the picture of the leading items that stay the same, as the window does;
    /// off to measure a whole paint.
    bool keepUnchangedItems = true;
    /// drawChanges paints only the areas that changed, as the window's software renderer
    /// does; off: it paints the whole picture whenever something changed.
    bool changedAreasOnly = true;
    /// Draw on a surface without alpha, as a window's is, instead of one with it.
    bool opaque = false;
    /// Keep large sprites here between renderers, as the window does (see raster_cache.hpp).
    std::optional<std::filesystem::path> rasterCacheFolder;
};

class OffscreenRenderer {
public:
    /// A canvas of `size` pixels that draws with the engine's assets; nullptr with the
    /// reason in `error` when SDL cannot make one.
    static std::unique_ptr<OffscreenRenderer>
    create(Engine& engine, Screen size, std::string& error, OffscreenOptions options = {});
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    /// Draws what the engine's draw list holds now, and the overlay, as the window would.
    /// The engine's Display must have this renderer's size (create() sets it).
    void draw();
    /// Draws these items instead (tests, benchmarks), through the engine's camera.
    void draw(std::span<const DrawItem> items);
    /// Draws what changed in the draw list and the overlay since the last draw, as the
    /// window does after a frame (frame_drawer.hpp); false when nothing was painted.
    bool drawChanges();
    /// Draws these items as drawChanges would draw a draw list holding them (no overlay).
    bool drawChanges(std::span<const DrawItem> items);
    /// The pixels the last drawChanges painted: the whole canvas, or its changed areas.
    [[nodiscard]] std::int64_t paintedPixels() const;
    /// True when drawing these items would give the very picture drawn last (see
    /// Painter::wouldRepeat); draws nothing.
    [[nodiscard]] bool wouldRepeat(std::span<const DrawItem> items);
    /// The picture drawn last, read back with SDL_RenderReadPixels.
    [[nodiscard]] Pixels read() const;
    /// How many sprites were read back from the raster cache instead of rasterised.
    [[nodiscard]] std::size_t rasterCacheHits() const;
    /// How many times a sprite was rasterised or read, each size once (SpriteCache::loads).
    [[nodiscard]] std::size_t spriteLoads() const;
    /// Whether the last paint drew a resizing sprite scaled (Painter::showsStandIn).
    [[nodiscard]] bool showsStandIn() const;
    /// Frames a texture stays after the paints stopped using it (Painter::kIdleFrames).
    static constexpr std::uint64_t kIdleFrames = 120;
    /// The window's frame counter and its release of unused textures, as in
    /// Painter::setFrame and Painter::releaseUnused.
    void setFrame(std::uint64_t frame);
    void releaseUnused();
    void releaseAllButShown();
    /// Sprite and text textures held.
    [[nodiscard]] std::size_t textures() const;

private:
    struct Impl;
    explicit OffscreenRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// Steps a loaded engine `frames` fixed frames of 1/60 s (as the headless runner does)
/// at `size`, then draws it offscreen and writes the picture as a PNG. The error text
/// when it could not.
std::optional<std::string> screenshot(Engine& engine, Screen size, int frames,
                                      const std::filesystem::path& file);

} // namespace engine::sdl
