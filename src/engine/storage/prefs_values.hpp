#pragma once
// How one preference value is written in the preferences file and its journal: the member
// `"int": 250` of the key's entry. Shared by the two writers and readers.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/storage/prefs.hpp"

namespace engine::prefs_values {

/// The member of a value's entry: `"int":250`, without the braces. Keys and strings must be
/// valid UTF-8.
[[nodiscard]] std::string memberText(const Preferences::Value& value);

/// Reads the entry of `key` (`{"int": 250}`) into `out`. Returns why it is not a value, or
/// nothing.
[[nodiscard]] std::optional<std::string>
decodeEntry(const std::string& key, const nlohmann::json& entry, Preferences::Value& out);

} // namespace engine::prefs_values
