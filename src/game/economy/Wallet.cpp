#include "game/economy/Wallet.hpp"

#include <algorithm>

#include "engine/core/saturating.hpp"
#include "engine/storage/prefs.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

std::int32_t Wallet::balance() const {
    return prefs_.getInt(keys::kCoins, 0);
}

bool Wallet::opened() const {
    return prefs_.hasKey(keys::kCoins);
}

void Wallet::open() {
    if (!opened()) prefs_.setInt(keys::kCoins, 0);
}

std::int32_t Wallet::add(std::int32_t coins) {
    const std::int32_t after = engine::saturatingAdd(balance(), std::max(coins, 0));
    prefs_.setInt(keys::kCoins, after);
    return after;
}

bool Wallet::canPay(std::int32_t price) const {
    return price >= 0 && balance() >= price;
}

bool Wallet::spend(std::int32_t price) {
    if (!canPay(price)) return false;
    prefs_.setInt(keys::kCoins, balance() - price);
    return true;
}

void Wallet::raiseTo(std::int32_t coins) {
    if (coins >= balance()) prefs_.setInt(keys::kCoins, coins);
}

} // namespace quorbel
