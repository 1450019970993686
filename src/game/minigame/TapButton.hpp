#pragma once
// The tap mini-game's on-screen A key: a tap presses and releases A through the input
// layer, as the keyboard would.
#include "engine/core/component.hpp"

namespace quorbel {

class TapButton : public engine::Component {
public:
    void tap();
};

} // namespace quorbel
