// The wallet's rules on a preferences store of its own: reading, opening, earning,
// paying and raising the coin balance, with the stored name the saves have.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/storage/prefs.hpp"
#include "game/economy/Wallet.hpp"

namespace {

using quorbel::Wallet;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class WalletRules : public ::testing::Test {
public:
    /// A store that is never read from or written to a file.
    engine::Log log;
    engine::Preferences prefs{"never-written/preferences.json", log};
    Wallet wallet{prefs};

    void hold(std::optional<std::int32_t> coins) {
        if (coins) prefs.setInt("ScoreCa", *coins);
    }
    [[nodiscard]] std::optional<std::int32_t> stored() const {
        if (!prefs.hasKey("ScoreCa")) return std::nullopt;
        return prefs.getInt("ScoreCa", -1);
    }
};

TEST_F(WalletRules, ReadsTheStoredBalanceAndOpensOnlyAMissingOne) {
    EXPECT_FALSE(wallet.opened());
    EXPECT_EQ(wallet.balance(), 0);
    EXPECT_EQ(stored(), std::nullopt) << "reading stores nothing";
    wallet.open();
    EXPECT_TRUE(wallet.opened());
    EXPECT_EQ(stored(), 0);
    prefs.setInt("ScoreCa", 40);
    wallet.open();
    EXPECT_EQ(wallet.balance(), 40) << "opening keeps a stored balance";
}

TEST_F(WalletRules, EarningsGoOnTheStoredBalanceAndStopAtTheLargestOne) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> held; ///< nullopt: nothing stored
        std::int32_t coins;
        std::int32_t after;
    };
    const Case cases[] = {
        {"into a wallet never opened", std::nullopt, 25, 25},
        {"onto coins held", 100, 250, 350},
        {"nothing earned still opens it", std::nullopt, 0, 0},
        {"a negative earning is none", 100, -30, 100},
        {"up to the largest balance exactly", kMax - 5, 5, kMax},
        {"beyond it stops there", kMax - 5, 250, kMax},
        {"at it stays", kMax, kMax, kMax},
        {"a negative balance from an old save rises", -10, 25, 15},
    };
    for (const Case& c : cases) {
        prefs.deleteAll();
        hold(c.held);
        EXPECT_EQ(wallet.add(c.coins), c.after) << c.name;
        EXPECT_EQ(stored(), c.after) << c.name;
    }
}

TEST_F(WalletRules, APriceIsPaidOnlyWhenTheBalanceCoversIt) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> held;
        std::int32_t price;
        bool paid;
        std::optional<std::int32_t> after; ///< what the store holds afterwards
    };
    const Case cases[] = {
        {"more than enough", 3000, 2800, true, 200},
        {"exactly enough leaves 0", 2800, 2800, true, 0},
        {"one coin short", 2799, 2800, false, 2799},
        {"a free item from an empty wallet", 0, 0, true, 0},
        {"from a wallet never opened", std::nullopt, 1, false, std::nullopt},
        {"a negative price pays out nothing", 10, -5, false, 10},
        {"a negative balance pays nothing", -10, 0, false, -10},
    };
    for (const Case& c : cases) {
        prefs.deleteAll();
        hold(c.held);
        EXPECT_EQ(wallet.canPay(c.price), c.paid) << c.name;
        EXPECT_EQ(wallet.spend(c.price), c.paid) << c.name;
        EXPECT_EQ(stored(), c.after) << c.name;
    }
}

TEST_F(WalletRules, RaisingNeverLowersTheBalance) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> held;
        std::int32_t to;
        std::optional<std::int32_t> after;
    };
    const Case cases[] = {
        {"up", 3, 7, 7},
        {"to the same", 7, 7, 7},
        {"not down", 7, 3, 7},
        {"opens a wallet never opened", std::nullopt, 4, 4},
        {"a wallet never opened stays unopened below 0", std::nullopt, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        prefs.deleteAll();
        hold(c.held);
        wallet.raiseTo(c.to);
        EXPECT_EQ(stored(), c.after) << c.name;
    }
}

} // namespace
