#pragma once
// The argument of an operation called by name: none, an integer or a text.
#include <string>
#include <variant>

namespace engine {

using OperationArg = std::variant<std::monostate, int, std::string>;

} // namespace engine
