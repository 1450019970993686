#pragma once
// Marks the back buttons of the menus; it has no behaviour of its own (the button's
// bindings do the going back).
#include "engine/core/component.hpp"

namespace quorbel {

class buttonBack : public engine::Component {};

} // namespace quorbel
