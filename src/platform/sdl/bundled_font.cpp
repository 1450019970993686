// The web's text font: the faces packed with the assets under /fonts, as the page has no
// fontconfig and no system fonts a program can read.
#include <system_error>

#include "platform/sdl/font_match.hpp"

namespace engine::sdl {

std::optional<std::filesystem::path> matchFont(const std::string& pattern) {
    const bool bold = pattern.find(":bold") != std::string::npos;
    std::filesystem::path file = bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

} // namespace engine::sdl
