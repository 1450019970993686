#pragma once
// The UI's part of the registry: the "rect" object key and the widget components, so
// that scene files can use them (see docs/ui.md).
#include "engine/fwd.hpp"

namespace engine {

void registerUiTypes(Registry& registry);

} // namespace engine
