#include "platform/sdl/text_cache.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/sdl/font_match.hpp"

namespace engine::sdl {

TextCache::TextCache(SDL_Renderer& renderer, Log& log,
                     std::optional<std::filesystem::path> cacheFolder)
    : renderer_(renderer), log_(log), memo_(std::move(cacheFolder), matchFont) {}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    const int face = bold ? 1 : 0;
    if (TTF_Font* open = faces_[face].get()) {
        if (faceSizes_[face] != pixelSize) {
            if (TTF_SetFontSize(open, pixelSize) != 0) return nullptr;
            faceSizes_[face] = pixelSize;
        }
        return open;
    }
    const std::string pattern = bold ? "sans-serif:bold" : "sans-serif";
    if (!looked_[face]) {
        looked_[face] = true;
        files_[face] = memo_.find(pattern);
    }
    if (!ttf_.ok() || !files_[face]) {
        if (!warned_) {
            warned_ = true;
            log_.error(ttf_.ok()
                           ? "text: fontconfig found no sans-serif font (install fonts-dejavu-core)"
                           : std::string("text: ") + TTF_GetError());
        }
        return nullptr;
    }
    FontPtr opened(TTF_OpenFont(files_[face]->c_str(), pixelSize));
    if (!opened && !asked_[face]) {
        // A remembered file that no longer opens: fontconfig is asked again, once.
        asked_[face] = true;
        if (auto fresh = memo_.find(pattern, true); fresh && fresh != files_[face]) {
            files_[face] = fresh;
            opened.reset(TTF_OpenFont(files_[face]->c_str(), pixelSize));
        }
    }
    if (!opened) {
        if (!warned_) {
            warned_ = true;
            log_.error("text: cannot open " + files_[face]->string() + ": " + TTF_GetError());
        }
        return nullptr;
    }
    faces_[face] = std::move(opened);
    faceSizes_[face] = pixelSize;
    return faces_[face].get();
}

TextTexture TextCache::get(std::string_view text, int pixelSize, bool bold, Rgba colour) {
    if (text.empty() || pixelSize <= 0) return {};
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    if (Line* hit = lines_.find(LineKeyView{text, pixelSize, bold, colour}))
        return {hit->texture.get(), hit->width, hit->height};
    const LineKey key{std::string(text), pixelSize, bold, colour};
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return {};
    const SDL_Color c{colour.r, colour.g, colour.b, 255};
    const SurfacePtr surface(TTF_RenderUTF8_Blended(f, key.text.c_str(), c));
    if (!surface) return {};
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture.get(), colour.a);
    const std::size_t bytes =
        static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    Line& kept = lines_.insert(key, Line{std::move(texture), surface->w, surface->h}, bytes);
    return {kept.texture.get(), kept.width, kept.height};
}

std::optional<int> TextCache::width(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return std::nullopt;
    return w;
}

int TextCache::fittingSize(std::string_view text, int pixelSize, bool bold, int maxWidth) {
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    if (text.empty() || pixelSize <= 1) return pixelSize;
    if (const int* hit = fits_.find(FitKeyView{text, pixelSize, bold, maxWidth})) return *hit;
    FitKey key{std::string(text), pixelSize, bold, maxWidth};
    const int size = measureFittingSize(key.text, pixelSize, bold, maxWidth);
    return fits_.insert(key, size, 1);
}

int TextCache::measureFittingSize(const std::string& text, int pixelSize, bool bold, int maxWidth) {
    const std::optional<int> full = width(text, pixelSize, bold);
    if (!full || *full <= maxWidth) return pixelSize;
    // Widths grow about in proportion to the size; hinting may leave the first guess a
    // pixel or two too wide.
    int size = std::clamp(static_cast<int>(static_cast<std::int64_t>(pixelSize) * maxWidth / *full),
                          1, pixelSize - 1);
    while (size > 1) {
        const std::optional<int> w = width(text, size, bold);
        if (!w || *w <= maxWidth) break;
        --size;
    }
    return size;
}

} // namespace engine::sdl
