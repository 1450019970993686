#pragma once
// Registers the board, its squares, the tray's pieces and their shapes, the colour themes
// the board paints with, the move's markers and effects.
#include "engine/fwd.hpp"

namespace quorbel {

void registerBoardTypes(engine::Registry& registry);

} // namespace quorbel
