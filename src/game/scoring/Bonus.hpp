#pragma once
// Marks a bonus picture with the colour whose bonus it shows.
#include "engine/core/component.hpp"
#include "game/events/Config.hpp"

namespace quorbel {

class Bonus : public engine::Component {
public:
    Config::SquareColor color = Config::SquareColor::Blue;
};

} // namespace quorbel
