#include "platform/sdl/renderer_choice.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine::sdl {

bool isSoftwareRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 6> kSoftware{
        "llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader", "lavapipe"};
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view name) {
        return lower.find(name) != std::string::npos;
    });
}

std::optional<std::string> softwareGlWithoutContext(std::string_view videoDriver,
                                                    const char* alwaysSoftware,
                                                    const std::string& driDir) {
    // Only the Linux desktop drivers draw OpenGL through Mesa and its device nodes.
    if (videoDriver != "x11" && videoDriver != "wayland") return std::nullopt;
    if (alwaysSoftware && *alwaysSoftware && std::string_view(alwaysSoftware) != "0")
        return "LIBGL_ALWAYS_SOFTWARE is set";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(driDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return std::nullopt;
    }
    return "no GPU device in " + driDir;
}

} // namespace engine::sdl
