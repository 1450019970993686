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
    wallet.raiseTo(scoreValueCa);
}

void addCoin::ClickButtonAddCoin() {
    scoreValueCa = engine::saturatingAdd(scoreValueCa, 1);
}

} // namespace quorbel
