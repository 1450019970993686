#pragma once
// SDL surfaces from files and back (internal to the SDL backend).
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/sdl/handles.hpp"
#include "platform/sdl/pixels.hpp"

namespace engine::sdl {

/// Every picture file is read whole into memory first, with this limit (as for every asset
/// file), and only if it is a regular file: a link to a device or a pipe is refused.
inline constexpr std::size_t kMaxImageBytes = 4u << 20;

/// An SVG file rasterised by SDL_image (nanosvg) at width x height pixels, the picture
/// stretched to fill them when its own shape is another; either may be 0 to follow the
/// picture's own aspect. Null with SDL_GetError() set on failure.
SurfacePtr loadSvgSurface(const std::filesystem::path& file, int width, int height);
/// A picture file of any format SDL_image reads (PNG, ...). Null with SDL_GetError() set.
SurfacePtr loadImageSurface(const std::filesystem::path& file);
/// The same from the SVG file's bytes.
SurfacePtr svgSurfaceFromBytes(std::string_view svg, int width, int height);

/// A surface over the pixels (RGBA) that borrows them: valid while they are, never to be
/// written.
SurfacePtr borrowedSurface(const Pixels& pixels);

/// The surface's pixels as RGBA.
Pixels toPixels(SDL_Surface& surface);

} // namespace engine::sdl
