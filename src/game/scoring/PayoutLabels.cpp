#include "game/scoring/PayoutLabels.hpp"

namespace quorbel {

void PayoutLabels::onUpdate() {
    const Scores* s = scores.get();
    if (!s) return;
    const std::int32_t coins = s->payout();
    if (shown_ == coins && shownPaid_ == s->paid()) return;
    shown_ = coins;
    shownPaid_ = s->paid();
    // Twice the coins cannot overflow: a payout is a third of a score.
    if (engine::TextLabel* l = doubleLabel.get())
        l->setText(shownPaid_ ? "PAID" : "x2 +" + std::to_string(2 * coins));
    if (engine::TextLabel* l = collectLabel.get())
        l->setText(shownPaid_ ? "PAID" : "COLLECT +" + std::to_string(coins));
}

} // namespace quorbel
