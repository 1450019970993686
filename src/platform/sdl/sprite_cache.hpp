#pragma once
// Sprite textures, rasterised from their SVG files at the pixel size they are drawn (the
// picture stretched to it when its own shape is another), so every size is sharp and is
// drawn one to one. Kept by (path, width, height) in a bounded cache; pictures other
// than SVG are read once at their own size and scaled by the renderer. A sprite whose
// drawn size changes frame after frame is drawn scaled from a few sizes instead (see
// sprite_sizing.hpp).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.hpp"
#include "platform/sdl/handles.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/lru_cache.hpp"
#include "platform/sdl/raster_cache.hpp"
#include "platform/sdl/sprite_sizing.hpp"

namespace engine::sdl {

class SpriteCache {
public:
    static constexpr std::size_t kMaxEntries = 512;
    static constexpr std::size_t kMaxBytes = 160u << 20;
    static constexpr int kMaxSide = 4096; ///< pixels; larger requests are drawn scaled
    static constexpr std::size_t kMaxSvgBytes = kMaxImageBytes; ///< as for every asset file

    /// SVG sprites are read from `spritesDir`; large ones rasterised once are kept in
    /// `rasterCacheFolder` for later runs when one is given.
    SpriteCache(SDL_Renderer& renderer, std::filesystem::path spritesDir, Log& log,
                std::optional<std::filesystem::path> rasterCacheFolder = std::nullopt);

    /// The texture of a sprite for width x height pixels, or nullptr when the file is
    /// missing, unreadable or its path leaves the sprites folder (logged once per path).
    /// The texture may be larger than asked (a resizing sprite's stand-in, or a picture
    /// that is not SVG): it is then drawn scaled.
    SDL_Texture* texture(std::string_view path, int width, int height);
    /// Width over height of the sprite as drawn at its own size; 1 when unknown.
    float aspect(std::string_view path);

    /// Forgets every texture (the renderer lost them).
    void clear();
    /// The frame that lookups from now on belong to, and forgetting the textures last used
    /// before a frame (see Painter::releaseUnused).
    void setFrame(std::uint64_t frame) {
        textures_.setNow(frame);
        frame_ = frame;
        standInShown_ = false;
    }
    /// True when a lookup of this frame gave a resizing sprite's scaled stand-in: the
    /// picture should be painted again next frame, when a size that stays is made exact.
    [[nodiscard]] bool standInShown() const { return standInShown_; }
    std::size_t forgetUsedBefore(std::uint64_t frame) { return textures_.forgetUsedBefore(frame); }
    [[nodiscard]] std::size_t size() const { return textures_.size(); }
    [[nodiscard]] std::size_t bytes() const { return textures_.cost(); }
    /// How many times a picture was rasterised or read (cache misses).
    [[nodiscard]] std::size_t loads() const { return loads_; }
    /// How many of those were read back from the raster cache instead of rasterised.
    [[nodiscard]] std::size_t rasterCacheHits() const { return rasterCacheHits_; }

private:
    /// What a lookup gives: the path as a view, so that finding allocates nothing.
    struct KeyView {
        std::string_view path;
        int width = 0, height = 0;
        friend bool operator==(const KeyView&, const KeyView&) = default;
    };
    struct Key {
        std::string path;
        int width = 0, height = 0;
        [[nodiscard]] KeyView view() const { return {path, width, height}; }
    };
    static KeyView viewOf(const Key& k) { return k.view(); }
    static KeyView viewOf(const KeyView& k) { return k; }
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const auto& key) const {
            const KeyView k = viewOf(key);
            std::size_t h = std::hash<std::string_view>()(k.path);
            h = hashCombine(h, std::hash<int>()(k.width));
            return hashCombine(h, std::hash<int>()(k.height));
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const auto& a, const auto& b) const { return viewOf(a) == viewOf(b); }
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };

    bool usable(std::string_view path);
    /// Rasterises or reads the picture for a key and keeps its texture.
    SDL_Texture* load(const KeyView& at, bool svg);
    /// A surface of the sprite's pixels; one read back from the raster cache borrows them
    /// from `kept`, which must outlive it.
    SurfacePtr rasterise(std::string_view path, const std::filesystem::path& file, int width,
                         int height, std::optional<Pixels>& kept);
    void failOnce(std::string_view path, const std::string& why);

    SDL_Renderer& renderer_;
    std::filesystem::path dir_;
    Log& log_;
    LruCache<Key, TexturePtr, KeyHash, KeyEqual> textures_{kMaxEntries, kMaxBytes};
    std::unordered_map<std::string, float, NameHash, std::equal_to<>> aspects_;
    std::unordered_set<std::string> failed_;
    std::optional<RasterCache> rasterCache_;
    SpriteSizing sizing_;
    std::uint64_t frame_ = 0;
    bool standInShown_ = false;
    std::size_t loads_ = 0;
    std::size_t rasterCacheHits_ = 0;
};

} // namespace engine::sdl
