#include "game/scoring/PayoutLabels.hpp"

#include "game/economy/ShortNumber.hpp"

namespace quorbel {

void PayoutLabels::onUpdate() {
    const Scores* s = scores.get();
    if (!s) return;
    const std::int32_t coins = s->payout();
    if (shown_ == coins && shownPaid_ == s->paid()) return;
    shown_ = coins;
    shownPaid_ = s->paid();
    if (engine::TextLabel* l = doubleLabel.get())
        l->setText(shownPaid_ ? "PAID"
                              : "x2 +" + shortNumber(2 * std::int64_t{coins}, kPayoutDigits));
    if (engine::TextLabel* l = collectLabel.get())
        l->setText(shownPaid_ ? "PAID" : "COLLECT +" + shortNumber(coins, kPayoutDigits));
}

} // namespace quorbel
