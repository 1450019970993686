#pragma once
// Where the text's font comes from: fontconfig on the desktop, the font bundled with the
// assets on the web.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::sdl {

/// The file of the face for a pattern such as "sans-serif:bold"; nullopt when there is none.
std::optional<std::filesystem::path> matchFont(const std::string& pattern);

} // namespace engine::sdl
