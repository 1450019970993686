#pragma once
// Draws the engine's draw list with an SDL_Renderer: the 9:16 view letterboxed on the
// output, sprites rasterised at their drawn size, tint, fill, rotation, clip rects and
// text. Also the few shapes the window's own overlays need, in screen pixels.
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "engine/camera.hpp"
#include "engine/draw_item.hpp"
#include "engine/log.hpp"
#include "engine/sdl/handles.hpp"
#include "engine/sdl/pixels.hpp"
#include "engine/sdl/sprite_cache.hpp"
#include "engine/sdl/text_cache.hpp"

namespace engine::sdl {

/// The colour of the bars beside or above the view.
inline constexpr Rgba kBarColour{6, 8, 20, 255};

class Painter {
public:
    /// Large sprites rasterised once are kept in `rasterCacheFolder` for later runs when
    /// one is given (see raster_cache.hpp).
    Painter(SDL_Renderer& renderer, const std::filesystem::path& assetsDir, Log& log,
            std::optional<std::filesystem::path> rasterCacheFolder = std::nullopt);

    /// Clears the output to the bar colour, then draws the items in order, each clipped
    /// to the view (and to its own clip rect).
    void paint(const Camera& camera, std::span<const DrawItem> items);

    // Overlay shapes, in output pixels, clipped to the view of the last paint.
    void fillRect(const ScreenRect& rect, Rgba colour);
    void fillRoundedRect(const ScreenRect& rect, float radius, Rgba colour);
    void text(std::string_view text, float pixelSize, bool bold, Rgba colour, const ScreenRect& box,
              TextAlignment alignment);

    /// Forgets every texture (after the renderer lost them).
    void resetCaches();
    [[nodiscard]] SpriteCache& sprites() { return sprites_; }
    [[nodiscard]] TextCache& texts() { return texts_; }
    [[nodiscard]] SDL_Renderer& renderer() { return renderer_; }

private:
    void drawItem(const Camera& camera, const DrawItem& item);
    void drawPicture(const DrawItem& item, SDL_FPoint centre, float width, float height);
    void drawText(const DrawItem& item, SDL_FPoint centre, float width, float pixelsPerUnit);
    void fillQuad(SDL_FRect rect, SDL_FPoint pivot, double degrees, Rgba colour);
    bool setClip(const std::optional<SDL_Rect>& clip);

    SDL_Renderer& renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    SDL_Rect view_{};
};

/// A colour of the engine (0..1 floats) as 8-bit RGBA.
Rgba toRgba(Color colour);

} // namespace engine::sdl
