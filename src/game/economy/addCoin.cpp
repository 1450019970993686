#include "game/economy/addCoin.hpp"

#include "engine/core/saturating.hpp"
#include "engine/engine.hpp"
#include "game/economy/Wallet.hpp"

namespace quorbel {

void addCoin::onUpdate() {
    Wallet wallet(engine().prefs());
    // A wallet opened this frame is raised from the next one on.
    if (!wallet.opened()) {
        wallet.open();
        return;
    }
    wallet.raiseTo(count);
}

void addCoin::countTap() {
    count = engine::saturatingAdd(count, 1);
}

} // namespace quorbel
