#pragma once
// The JSON files the engine keeps in the data folder (preferences, reminders) share one
// outer form: {"format": NAME, "version": N, ...}.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Parses `bytes` into `out` and checks the format name and version. Returns why the
/// content is damaged, or nothing when `out` holds a document of that format.
[[nodiscard]] std::optional<std::string>
parseDataFile(std::string_view bytes, std::string_view format, int version, nlohmann::json& out);

/// Writes a data file atomically, refusing content over `maxBytes` (a file that large
/// would be found damaged on the next start). Returns the error, or nothing.
[[nodiscard]] std::optional<std::string>
writeDataFile(const std::filesystem::path& file, std::string_view bytes, std::size_t maxBytes);

/// A path in double quotes, for log lines.
[[nodiscard]] std::string quotedPath(const std::filesystem::path& path);

} // namespace engine
