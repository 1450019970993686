#include <cstring>
#include <optional>
#include <string>

#include <SDL_image.h>

#include "engine/storage/atomic_file.hpp"
#include "platform/sdl/handles.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/pixels.hpp"
#include "platform/sdl/svg_root.hpp"

namespace engine::sdl {

namespace {

/// The file's bytes, or nothing with SDL's error set to why.
std::optional<std::string> readPicture(const std::filesystem::path& file) {
    std::string bytes;
    if (const ReadResult read = readWholeFile(file, bytes, kMaxImageBytes); !read.ok()) {
        SDL_SetError("%s", read.error.c_str());
        return std::nullopt;
    }
    return bytes;
}

} // namespace

SurfacePtr loadSvgSurface(const std::filesystem::path& file, int width, int height) {
    const auto bytes = readPicture(file);
    return bytes ? svgSurfaceFromBytes(*bytes, width, height) : nullptr;
}

SurfacePtr loadImageSurface(const std::filesystem::path& file) {
    const auto bytes = readPicture(file);
    if (!bytes) return nullptr;
    RWopsPtr in(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())));
    if (!in) return nullptr;
    return SurfacePtr(IMG_Load_RW(in.get(), 0));
}

namespace {
SurfacePtr rasteriseSvgText(std::string_view svg, int width, int height) {
    RWopsPtr in(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    if (!in) return nullptr;
    return SurfacePtr(IMG_LoadSizedSVG_RW(in.get(), width, height));
}
} // namespace

SurfacePtr svgSurfaceFromBytes(std::string_view svg, int width, int height) {
    SurfacePtr surface = rasteriseSvgText(svg, width, height);
    if (!surface || width <= 0 || height <= 0 || (surface->w == width && surface->h == height))
        return surface;
    // SDL_image gave the picture its own shape; the box it is drawn in has another, and the
    // picture is stretched to fill it. Drawn scaled, it would be resampled at every paint.
    if (const auto stretched = svgStretchedTo(svg, width, height))
        if (SurfacePtr exact = rasteriseSvgText(*stretched, width, height);
            exact && exact->w == width && exact->h == height)
            return exact;
    return surface;
}

Pixels toPixels(SDL_Surface& surface) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    Pixels out;
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.data.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    const auto rowBytes = static_cast<std::size_t>(out.width) * sizeof(Rgba);
    const auto* src = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(
            out.data.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width),
            src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), rowBytes);
    return out;
}

SurfacePtr borrowedSurface(const Pixels& pixels) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(pixels.data.data()), pixels.width, pixels.height, 32,
        pixels.width * static_cast<int>(sizeof(Rgba)), SDL_PIXELFORMAT_RGBA32));
}

std::optional<std::string> savePng(const Pixels& pixels, const std::filesystem::path& file) {
    // IMG_SavePNG only reads the pixels.
    const SurfacePtr surface = borrowedSurface(pixels);
    if (!surface) return std::string(SDL_GetError());
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) return std::string(IMG_GetError());
    return std::nullopt;
}

std::optional<Pixels> loadPicture(const std::filesystem::path& file, std::string& error) {
    SurfacePtr surface = loadImageSurface(file);
    if (!surface) {
        error = IMG_GetError();
        return std::nullopt;
    }
    return toPixels(*surface);
}

std::optional<Pixels> rasterizeSvg(const std::filesystem::path& file, int width, int height,
                                   std::string& error) {
    SurfacePtr surface = loadSvgSurface(file, width, height);
    if (!surface) {
        error = SDL_GetError();
        return std::nullopt;
    }
    return toPixels(*surface);
}

} // namespace engine::sdl
