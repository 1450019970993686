#pragma once
// Which renderer a window gets when the player did not say: the accelerated one, unless
// it would be OpenGL drawn by the processor (Mesa's llvmpipe and the like, what a machine
// without a GPU gets). That path costs several times the memory and processor of SDL's
// software renderer for the same picture, so the software renderer is the cheap default
// there.
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

/// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the
/// processor: "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", ...
[[nodiscard]] bool isSoftwareRasterizer(std::string_view glRenderer);

/// Why OpenGL could only be drawn by the processor here, found without making a context
/// (which takes tens of milliseconds): LIBGL_ALWAYS_SOFTWARE set, or no GPU device under
/// `driDir`. Nothing when there may be a GPU.
[[nodiscard]] std::optional<std::string> softwareGlWithoutContext(std::string_view videoDriver,
                                                                  const char* alwaysSoftware,
                                                                  const std::string& driDir);

} // namespace engine::sdl
