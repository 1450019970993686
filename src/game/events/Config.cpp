#include "game/events/Config.hpp"

namespace quorbel {

std::string_view toString(Config::SquareColor color) {
    for (const auto& [value, name] : engine::EnumNames<Config::SquareColor>::values)
        if (value == color) return name;
    return "?";
}

} // namespace quorbel
