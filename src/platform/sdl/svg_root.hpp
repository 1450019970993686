#pragma once
// The root element of an SVG text: reading its attributes, and rewriting it so that the
// picture fills a box of another shape. SDL_image keeps a picture's own shape when it
// rasterises; a sprite drawn into a box of another shape is stretched to fill it, so it is
// rasterised from the rewritten text at exactly the box's size, once, rather than drawn
// scaled at every paint.
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

/// The value of attribute `name` of the root <svg> element, or empty.
std::string_view svgRootAttribute(std::string_view svg, std::string_view name);

/// The same SVG text with a root that says it is `width` x `height` and maps its viewBox
/// onto all of it (preserveAspectRatio none). A root without a viewBox gets one from its
/// plain width and height; nullopt when it has neither, or no root element.
std::optional<std::string> svgStretchedTo(std::string_view svg, int width, int height);

} // namespace engine::sdl
