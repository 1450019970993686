#include "platform/sdl/sprite_cache.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include <SDL_image.h>

#include "engine/core/number_chars.hpp"
#include "engine/scene/assets.hpp"
#include "engine/storage/atomic_file.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/svg_root.hpp"

namespace engine::sdl {

namespace {

bool isSvg(std::string_view path) {
    return path.size() >= 4 && std::equal(path.end() - 4, path.end(), ".svg", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

std::vector<float> numbers(std::string_view text) {
    std::vector<float> out;
    std::size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && (text[p] == ' ' || text[p] == ','))
            ++p;
        if (p >= text.size()) break;
        float v = 0;
        const auto [end, ec] = fromChars(text.data() + p, text.data() + text.size(), v);
        if (ec != std::errc()) break;
        out.push_back(v);
        p = static_cast<std::size_t>(end - text.data());
    }
    return out;
}

} // namespace

std::optional<float> svgAspect(std::string_view svgText) {
    if (const auto box = numbers(svgRootAttribute(svgText, "viewBox"));
        box.size() == 4 && box[2] > 0 && box[3] > 0)
        return box[2] / box[3];
    const auto w = numbers(svgRootAttribute(svgText, "width"));
    const auto h = numbers(svgRootAttribute(svgText, "height"));
    if (!w.empty() && !h.empty() && w[0] > 0 && h[0] > 0) return w[0] / h[0];
    return std::nullopt;
}

SpriteCache::SpriteCache(SDL_Renderer& renderer, std::filesystem::path spritesDir, Log& log,
                         std::optional<std::filesystem::path> rasterCacheFolder)
    : renderer_(renderer), dir_(std::move(spritesDir)), log_(log) {
    if (rasterCacheFolder) rasterCache_.emplace(std::move(*rasterCacheFolder));
}

void SpriteCache::failOnce(std::string_view path, const std::string& why) {
    if (failed_.emplace(path).second) log_.error("sprite '" + std::string(path) + "': " + why);
}

bool SpriteCache::usable(std::string_view path) {
    if (failed_.contains(std::string(path))) return false;
    try {
        Assets::checkAssetPath(path);
    } catch (const std::exception& e) {
        failOnce(path, e.what());
        return false;
    }
    return true;
}

SDL_Texture* SpriteCache::texture(std::string_view path, int width, int height) {
    const bool svg = isSvg(path);
    KeyView probe{path, svg ? std::clamp(width, 1, kMaxSide) : 0,
                  svg ? std::clamp(height, 1, kMaxSide) : 0};
    if (TexturePtr* hit = textures_.find(probe)) return hit->get();
    if (!usable(path)) return nullptr;
    if (svg) {
        const SpriteSize asked{probe.width, probe.height};
        if (const SpriteSize size = sizing_.rasterSize(path, asked, frame_, kMaxSide);
            size != asked) {
            probe = {path, size.width, size.height};
            SDL_Texture* standIn = nullptr;
            if (TexturePtr* hit = textures_.find(probe))
                standIn = hit->get();
            else
                standIn = load(probe, svg);
            standInShown_ = standInShown_ || standIn != nullptr;
            return standIn;
        }
    }
    return load(probe, svg);
}

SDL_Texture* SpriteCache::load(const KeyView& at, bool svg) {
    const std::string_view path = at.path;
    const Key key{std::string(path), at.width, at.height};
    const std::filesystem::path file = dir_ / std::filesystem::path(std::string(path));
    ++loads_;
    std::optional<Pixels> kept; // read back from the raster cache: the surface borrows them
    SurfacePtr surface =
        svg ? rasterise(path, file, key.width, key.height, kept) : loadImageSurface(file);
    if (!surface) {
        failOnce(path, std::string("cannot read ") + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (!texture) {
        // Not the file's fault (out of texture memory, say): try again next time.
        log_.error("sprite '" + std::string(path) + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const std::size_t bytes =
        static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    return textures_.insert(key, std::move(texture), bytes).get();
}

SurfacePtr SpriteCache::rasterise(std::string_view path, const std::filesystem::path& file,
                                  int width, int height, std::optional<Pixels>& kept) {
    if (!rasterCache_ || !RasterCache::worthKeeping(width, height))
        return loadSvgSurface(file, width, height);
    std::string svg;
    if (const ReadResult read = readWholeFile(file, svg, kMaxSvgBytes); !read.ok()) {
        SDL_SetError("%s", read.error.c_str());
        return nullptr;
    }
    // The texture is made straight from the pixels read back: a large sprite is in memory
    // twice at most while it loads, not three times.
    if ((kept = rasterCache_->load(path, svg, width, height))) {
        if (SurfacePtr view = borrowedSurface(*kept)) {
            ++rasterCacheHits_;
            return view;
        }
        kept.reset();
    }
    SurfacePtr surface = svgSurfaceFromBytes(svg, width, height);
    if (surface) rasterCache_->store(path, svg, width, height, toPixels(*surface));
    return surface;
}

float SpriteCache::aspect(std::string_view path) {
    if (const auto it = aspects_.find(path); it != aspects_.end()) return it->second;
    const std::string name(path);
    float value = 1;
    if (usable(path)) {
        const std::filesystem::path file = dir_ / std::filesystem::path(name);
        if (isSvg(path)) {
            std::string text;
            if (readWholeFile(file, text, kMaxSvgBytes).ok())
                value = svgAspect(text).value_or(1.0f);
        } else if (SDL_Texture* whole = texture(path, 0, 0)) {
            int w = 0, h = 0;
            SDL_QueryTexture(whole, nullptr, nullptr, &w, &h);
            if (w > 0 && h > 0) value = static_cast<float>(w) / static_cast<float>(h);
        }
    }
    aspects_.emplace(name, value);
    return value;
}

void SpriteCache::clear() {
    textures_.clear();
}

} // namespace engine::sdl
