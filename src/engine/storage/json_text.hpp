#pragma once
// JSON text from a file, parsed with one nesting limit for every reader: a value nested
// deeper than any of our formats needs is refused right after parsing, before anything
// walks or copies it recursively (which would overflow the stack).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Arrays and objects nested deeper than this are refused. Our deepest files (a scene's
/// object tree, two levels for each of up to SceneFileParser::maxObjectDepth objects) stay
/// below it.
inline constexpr std::size_t maxJsonDepth = 512;

/// Parses `text` into `out`. Returns why it is not acceptable JSON (a syntax error, a
/// number beyond a double, nesting past maxJsonDepth), or nothing.
[[nodiscard]] std::optional<std::string> parseJson(std::string_view text, nlohmann::json& out);

/// How deeply `value` nests arrays and objects (a scalar is 0), counted without recursion.
[[nodiscard]] std::size_t nestingDepth(const nlohmann::json& value);

} // namespace engine
