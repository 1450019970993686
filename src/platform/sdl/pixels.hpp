#pragma once
// Pictures in memory as plain RGBA pixels, and the image files of the SDL backend:
// PNG in and out, SVG rasterised by SDL_image. Nothing here needs a window.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(Rgba, Rgba) = default;
};

/// Rows from the top, each left to right.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Rgba> data;

    [[nodiscard]] Rgba at(int x, int y) const {
        return data[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    }
};

/// Writes a PNG file; the error text when it could not.
std::optional<std::string> savePng(const Pixels& pixels, const std::filesystem::path& file);
/// Reads a PNG (or any picture SDL_image reads); nullopt when it cannot, with the reason
/// in `error`.
std::optional<Pixels> loadPicture(const std::filesystem::path& file, std::string& error);
/// An SVG file rasterised at a size in pixels, as the game draws it.
std::optional<Pixels> rasterizeSvg(const std::filesystem::path& file, int width, int height,
                                   std::string& error);

/// Width over height of an SVG text's picture, from its viewBox (or its width and height
/// attributes); nullopt when it has neither.
std::optional<float> svgAspect(std::string_view svgText);

} // namespace engine::sdl
