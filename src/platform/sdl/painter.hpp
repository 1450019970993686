#pragma once
// Draws the engine's draw list with an SDL_Renderer: the 9:16 view letterboxed on the
// output, sprites rasterised at their drawn size, tint, fill, rotation, clip rects and
// text. Also the few shapes the window's own overlays need, in screen pixels.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/draw_item.hpp"
#include "platform/sdl/changed_areas.hpp"
#include "platform/sdl/handles.hpp"
#include "platform/sdl/pixels.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/text_cache.hpp"

namespace engine::sdl {

/// The colour of the bars beside or above the view.
inline constexpr Rgba kBarColour{6, 8, 20, 255};

class Painter {
public:
    /// Large sprites rasterised once (see raster_cache.hpp) and the font files found are
    /// kept in `rasterCacheFolder` for later runs when one is given.
    Painter(SDL_Renderer& renderer, const std::filesystem::path& assetsDir, Log& log,
            std::optional<std::filesystem::path> rasterCacheFolder = std::nullopt);

    /// Clears the output to the bar colour, then draws the items in order, each clipped
    /// to the view (and to its own clip rect).
    void paint(const Camera& camera, std::span<const DrawItem> items);
    /// True when painting these items would make the very calls of the last paint, with
    /// the same arguments and textures, so that the picture would not change: an item
    /// that moves by less than a pixel where it is drawn on whole pixels, say. Draws
    /// nothing (textures not yet made are made, as the paint would).
    [[nodiscard]] bool wouldRepeat(const Camera& camera, std::span<const DrawItem> items);
    /// Paints the items unless that would repeat the last paint (see wouldRepeat), with one
    /// record of their calls for both; true when it painted. With paintChangedAreasOnly, and
    /// the output holding the last paint, only the areas that changed are painted.
    bool paintIfChanged(const Camera& camera, std::span<const DrawItem> items);

    /// Lets paintIfChanged paint only where the picture changed: the boxes of the items drawn
    /// otherwise than last time, those added and those gone, before and after, on top of the
    /// picture the output still holds; the whole picture when that would cover most of the
    /// view. Only for an output that keeps its pixels from one present to the next (a
    /// software renderer's surface), never for a renderer whose buffer is undefined after a
    /// present. Whoever draws over the paint (the overlay) draws again over each painted
    /// area: see overPaintedAreas.
    void paintChangedAreasOnly() { changedAreasOnly_ = true; }
    /// Where the last paint drew, in output pixels: the whole output, or the changed areas
    /// (none overlapping another).
    [[nodiscard]] std::span<const SDL_Rect> paintedAreas() const { return painted_; }
    [[nodiscard]] bool paintedWhole() const { return paintedWhole_; }
    /// Calls `draw` once with drawing clipped to the view (after a whole paint) or once for
    /// each painted area, clipped to it, so that what goes over the paint is drawn where it
    /// was painted, exactly as it would be over a whole paint.
    template <class Draw> void overPaintedAreas(Draw&& draw) {
        if (paintedWhole_) {
            SDL_RenderSetClipRect(&renderer_, &view_);
            draw();
            return;
        }
        for (const SDL_Rect& area : painted_) {
            SDL_RenderSetClipRect(&renderer_, &area);
            draw();
        }
        SDL_RenderSetClipRect(&renderer_, &view_);
    }

    // Overlay shapes, in output pixels, clipped to the view of the last paint.
    void fillRect(const ScreenRect& rect, Rgba colour);
    void fillRoundedRect(const ScreenRect& rect, float radius, Rgba colour);
    void text(std::string_view text, float pixelSize, bool bold, Rgba colour, const ScreenRect& box,
              TextAlignment alignment);

    /// Keeps the picture of the leading items that stay the same from paint to paint in
    /// a texture of this format, which must be the output's, and starts later paints
    /// from it: a scene whose backdrop and most of whose items stay while a few small
    /// things move costs a copy and those few. Only for the software renderer, where
    /// drawing into a texture of the output's format gives the very pixels of drawing
    /// on the output.
    void keepUnchangedItemsIn(Uint32 pixelFormat);
    /// Forgets the kept picture (after the renderer lost what its textures held, or the
    /// output its pixels): the next paint paints the whole.
    void forgetKeptPicture() {
        base_.reset();
        outputKept_ = false;
    }

    /// Forgets every texture (after the renderer lost them).
    void resetCaches();
    /// Frames a texture stays after the paints stopped using it.
    static constexpr std::uint64_t kIdleFrames = 120;
    /// The window's frame counter: paints from now on belong to `frame`.
    void setFrame(std::uint64_t frame);
    /// Releases the textures of things hidden or gone: those the last paint did not use and
    /// no paint used for kIdleFrames frames. (A still screen is not painted, so what it
    /// shows stays, however long it is still.) Returns how many went.
    std::size_t releaseUnused();
    /// Releases every texture the last paint did not draw with, for a screen that is about
    /// to stay still: what it shows is kept, and what comes later is made again when drawn.
    std::size_t releaseAllButShown();
    /// True when this frame's paint drew a resizing sprite from a scaled stand-in; painting
    /// again in the next frames makes the size it stays at exact.
    [[nodiscard]] bool showsStandIn() const { return sprites_.standInShown(); }
    [[nodiscard]] SpriteCache& sprites() { return sprites_; }
    [[nodiscard]] TextCache& texts() { return texts_; }
    [[nodiscard]] SDL_Renderer& renderer() { return renderer_; }

private:
    /// Records the calls that painting the items would make, without drawing.
    void record(const Camera& camera, std::span<const DrawItem> items);
    /// Draws what the last record holds, from the kept leading items when they still hold.
    void drawRecorded(const Camera& camera, std::span<const DrawItem> items);
    /// Finds the areas where the last record differs from the last paint; false when the
    /// whole is to be painted instead.
    [[nodiscard]] bool findChangedAreas();
    /// Draws what the last record holds inside the changed areas only.
    void drawChangedAreas(const Camera& camera, std::span<const DrawItem> items);
    [[nodiscard]] bool sameItem(std::size_t recorded, std::size_t drawn) const;
    void paintDone();
    /// Widens the box of the item being recorded by what a call draws: `whole` when its
    /// pixels depend on where the call is cut (a scaled or turned copy).
    void reach(float left, float top, float right, float bottom, bool whole);
    [[nodiscard]] std::size_t sameAsDrawn() const;
    [[nodiscard]] bool baseHolds(std::size_t itemCount) const;
    bool makeBase(const Camera& camera, std::span<const DrawItem> items, std::size_t count);
    void showBase();
    void clearOutput();
    void drawItem(const Camera& camera, const DrawItem& item);
    void drawPicture(const DrawItem& item, SDL_FPoint centre, float width, float height);
    void drawText(const DrawItem& item, SDL_FPoint centre, float width, float pixelsPerUnit);
    void fillQuad(SDL_FRect rect, SDL_FPoint pivot, double degrees, Rgba colour);
    bool setClip(const std::optional<SDL_Rect>& clip);
    /// False when a picture drawn over `rect` (turned about its centre when `turned`)
    /// cannot reach any pixel inside the clip in force.
    [[nodiscard]] bool mayShow(const SDL_FRect& rect, bool turned) const;
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
              const SDL_FPoint* pivot);
    void geometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices);

    // Each call of a record starts with its kind, and a text with its length, so that two
    // records are the same bytes exactly when they hold the same calls.
    enum class Call : std::uint8_t { View, Clip, Sprite, Text, Copy, Fill, Geometry };
    /// Appends a call's argument to the record being made, if one is.
    template <class T> void note(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!record_) return;
        const std::size_t at = record_->size();
        record_->resize(at + sizeof(T));
        std::memcpy(record_->data() + at, &value, sizeof(T));
    }
    void note(std::string_view text);
    void noteClip();

    SDL_Renderer& renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    SDL_Rect view_{};
    // The calls of a paint as bytes: what was drawn last, and the one being made now.
    std::vector<std::byte> drawn_, calls_;
    // Where each part of a record ends: the view's part, then each item's.
    std::vector<std::size_t> drawnEnds_, ends_;
    // Each item's box on the output, cut by its clip, for the last paint and the record.
    struct ItemBox {
        PixelBox box;
        bool whole = false; ///< drawn whole or not at all (see reach)
    };
    std::vector<ItemBox> drawnBoxes_, boxes_;
    ChangedAreas changes_;
    std::vector<SDL_Rect> painted_;
    bool paintedWhole_ = true;
    bool changedAreasOnly_ = false;
    bool outputKept_ = false; ///< the output holds the last paint
    SDL_Rect output_{};       ///< the whole output
    SDL_Rect area_{};         ///< what drawing is cut to: the view, or the area being painted
    // The picture of the first baseItems_ items, and the calls that drew it.
    Uint32 baseFormat_ = 0; ///< 0: no such picture is kept
    TexturePtr base_;
    std::size_t baseItems_ = 0;
    std::vector<std::byte> baseCalls_;
    std::vector<std::byte>* record_ = nullptr;
    SDL_Rect clip_{}; ///< the clip set last, in force for what is drawn next
    bool clipNoted_ = true;
    bool hasDrawn_ = false;
    bool dry_ = false; ///< records without drawing
    std::uint64_t frame_ = 0;
    std::uint64_t recordedAt_ = 0; ///< the frame of the last record
    std::uint64_t paintedAt_ = 0;  ///< the frame of the last paint
};

/// A colour of the engine (0..1 floats) as 8-bit RGBA.
Rgba toRgba(Color colour);

} // namespace engine::sdl
