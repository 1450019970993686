#include "game/economy/BalanceText.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/economy/ShortNumber.hpp"
#include "game/economy/Wallet.hpp"

namespace quorbel {

void BalanceText::onUpdate() {
    engine::TextLabel* l = label.get();
    if (!l) return;
    const std::int32_t balance = Wallet(engine().prefs()).balance();
    if (shown_ == balance) return;
    shown_ = balance;
    l->setText(shortNumber(balance, kBalanceDigits));
}

} // namespace quorbel
