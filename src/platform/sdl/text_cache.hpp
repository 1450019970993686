#pragma once
// Text for the SDL backend: the sans-serif faces of font_match.hpp (remembered between
// runs, font_memo.hpp), fonts
// one face per weight set to each pixel size drawn, and rendered lines kept as textures by (text,
// size, bold, colour) in bounded caches.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "platform/sdl/font_memo.hpp"
#include "platform/sdl/handles.hpp"
#include "platform/sdl/lru_cache.hpp"
#include "platform/sdl/pixels.hpp"

namespace engine::sdl {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class TextCache {
public:
    static constexpr int kMaxPixelSize = 1024;

    /// The font files found are remembered in `cacheFolder` when there is one.
    TextCache(SDL_Renderer& renderer, Log& log,
              std::optional<std::filesystem::path> cacheFolder = std::nullopt);

    /// A line of UTF-8 text at `pixelSize` (the em height) in a colour; an empty texture
    /// for empty text, or when no font could be found (logged once).
    TextTexture get(std::string_view text, int pixelSize, bool bold, Rgba colour);
    /// The largest pixel size, `pixelSize` at most, at which the line is no wider than
    /// `maxWidth` pixels (1 at the least); `pixelSize` when no font could be found.
    /// Remembered, so that a repaint measures nothing again.
    int fittingSize(std::string_view text, int pixelSize, bool bold, int maxWidth);
    /// Forgets every texture (the renderer lost them).
    void clear() { lines_.clear(); }
    /// As SpriteCache's: the frame of the lookups that follow, and forgetting older lines.
    void setFrame(std::uint64_t frame) { lines_.setNow(frame); }
    std::size_t forgetUsedBefore(std::uint64_t frame) { return lines_.forgetUsedBefore(frame); }
    [[nodiscard]] std::size_t size() const { return lines_.size(); }

private:
    struct FontKey {
        int pixelSize = 0;
        bool bold = false;
        friend bool operator==(FontKey, FontKey) = default;
    };
    struct FontKeyHash {
        std::size_t operator()(FontKey k) const {
            return std::hash<int>()(k.pixelSize * 2 + (k.bold ? 1 : 0));
        }
    };
    /// What a lookup gives: the text as a view, so that finding allocates nothing.
    struct LineKeyView {
        std::string_view text;
        int pixelSize = 0;
        bool bold = false;
        Rgba colour;
        friend bool operator==(const LineKeyView&, const LineKeyView&) = default;
    };
    struct LineKey {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        Rgba colour;
    };
    static LineKeyView viewOf(const LineKey& k) { return {k.text, k.pixelSize, k.bold, k.colour}; }
    static LineKeyView viewOf(const LineKeyView& k) { return k; }
    struct LineKeyEqual {
        using is_transparent = void;
        bool operator()(const auto& a, const auto& b) const { return viewOf(a) == viewOf(b); }
    };
    struct LineKeyHash {
        using is_transparent = void;
        std::size_t operator()(const auto& key) const {
            const LineKeyView k = viewOf(key);
            std::size_t h = std::hash<std::string_view>()(k.text);
            h = hashCombine(h, FontKeyHash()({k.pixelSize, k.bold}));
            const auto c = static_cast<std::uint32_t>(k.colour.r) << 24 |
                           static_cast<std::uint32_t>(k.colour.g) << 16 |
                           static_cast<std::uint32_t>(k.colour.b) << 8 | k.colour.a;
            return hashCombine(h, std::hash<std::uint32_t>()(c));
        }
    };
    struct Line {
        TexturePtr texture;
        int width = 0, height = 0;
    };
    /// A line and the width it must fit in, for fittingSize.
    struct FitKeyView {
        std::string_view text;
        int pixelSize = 0;
        bool bold = false;
        int maxWidth = 0;
        friend bool operator==(const FitKeyView&, const FitKeyView&) = default;
    };
    struct FitKey {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int maxWidth = 0;
    };
    static FitKeyView viewOf(const FitKey& k) { return {k.text, k.pixelSize, k.bold, k.maxWidth}; }
    static FitKeyView viewOf(const FitKeyView& k) { return k; }
    struct FitKeyHash {
        using is_transparent = void;
        std::size_t operator()(const auto& key) const {
            const FitKeyView k = viewOf(key);
            const std::size_t h = hashCombine(std::hash<std::string_view>()(k.text),
                                              FontKeyHash()({k.pixelSize, k.bold}));
            return hashCombine(h, std::hash<int>()(k.maxWidth));
        }
    };

    TTF_Font* font(int pixelSize, bool bold);
    /// The line's width in pixels at a size; nullopt without a font.
    std::optional<int> width(const std::string& text, int pixelSize, bool bold);
    int measureFittingSize(const std::string& text, int pixelSize, bool bold, int maxWidth);

    SDL_Renderer& renderer_;
    Log& log_;
    TtfLibrary ttf_;
    FontMemo memo_;
    std::optional<std::filesystem::path> files_[2]; // regular, bold
    bool looked_[2] = {false, false};
    bool asked_[2] = {false, false}; ///< fontconfig asked past the memo

    bool warned_ = false;
    // One face per weight, set to the size asked for: a face opened per size would hold a
    // FreeType face and a glyph cache of its own for each.
    FontPtr faces_[2];
    int faceSizes_[2] = {0, 0};
    LruCache<LineKey, Line, LineKeyHash, LineKeyEqual> lines_{256, 32u << 20};
    LruCache<FitKey, int, FitKeyHash, LineKeyEqual> fits_{256, 256};
};

} // namespace engine::sdl
