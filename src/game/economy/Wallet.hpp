#pragma once
// The player's coins, kept in the preferences under keys::kCoins. Every component that
// shows, earns or spends coins goes through a wallet, so the balance has one set of rules:
// a purchase happens only when the balance covers its price, earnings stop at the largest
// balance an int32 holds instead of wrapping round, and the stored value is the only copy
// (a component that shows the balance reads it again rather than keeping its own).
#include <cstdint>

namespace engine {
class Preferences;
}

namespace quorbel {

class Wallet {
public:
    explicit Wallet(engine::Preferences& prefs) : prefs_(prefs) {}

    /// The stored balance; 0 when none is stored yet.
    [[nodiscard]] std::int32_t balance() const;
    /// Whether a balance is stored at all.
    [[nodiscard]] bool opened() const;
    /// Stores a balance of 0 when none is stored yet.
    void open();

    /// Earns `coins` (0 or more; less is taken as 0) and returns the new balance.
    std::int32_t add(std::int32_t coins);
    /// Whether a price of `price` coins can be paid: not negative and covered by the balance.
    [[nodiscard]] bool canPay(std::int32_t price) const;
    /// Pays `price` when canPay allows it; false, with nothing changed, otherwise.
    bool spend(std::int32_t price);
    /// Puts the balance up to `coins` when that is at least the balance; never lowers it.
    void raiseTo(std::int32_t coins);

private:
    engine::Preferences& prefs_;
};

} // namespace quorbel
