#pragma once
// Reading the data folder's JSON files (see data_file.hpp), for the stores that keep one.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Parses `bytes` into `out` and checks the format name and version. Returns why the
/// content is damaged, or nothing when `out` holds a document of that format.
[[nodiscard]] std::optional<std::string>
parseDataFile(std::string_view bytes, std::string_view format, int version, nlohmann::json& out);

} // namespace engine
