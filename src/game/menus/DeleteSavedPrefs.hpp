#pragma once
// A developer key: M wipes every saved preference (coins, purchases, skin, decorations,
// levels, the mini-game's values) and the statistics. It works only in development mode, so a
// player who presses M on a keyboard loses nothing. The best-score file is not a preference and
// stays.
#include "engine/core/component.hpp"

namespace quorbel {

class DeleteSavedPrefs : public engine::Component {
public:
    void onUpdate() override;
};

} // namespace quorbel
