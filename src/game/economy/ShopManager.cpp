#include "game/economy/ShopManager.hpp"

#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/economy/ShortNumber.hpp"
#include "game/economy/Wallet.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

namespace {} // namespace

#define QUORBEL_SHOP_ITEM(N)                                                                       \
    Item {                                                                                         \
        &ShopManager::UsingImageText_##N, &ShopManager::ButtonUse_##N, &ShopManager::Buy_##N,      \
            &ShopManager::PrefabBuy_##N                                                            \
    }

const std::array<ShopManager::Item, ShopManager::kItems>& ShopManager::items() {
    static const std::array<Item, kItems> table{
        QUORBEL_SHOP_ITEM(1),  QUORBEL_SHOP_ITEM(2),  QUORBEL_SHOP_ITEM(3),  QUORBEL_SHOP_ITEM(4),
        QUORBEL_SHOP_ITEM(5),  QUORBEL_SHOP_ITEM(6),  QUORBEL_SHOP_ITEM(7),  QUORBEL_SHOP_ITEM(8),
        QUORBEL_SHOP_ITEM(9),  QUORBEL_SHOP_ITEM(10), QUORBEL_SHOP_ITEM(11), QUORBEL_SHOP_ITEM(12),
        QUORBEL_SHOP_ITEM(13), QUORBEL_SHOP_ITEM(14), QUORBEL_SHOP_ITEM(15), QUORBEL_SHOP_ITEM(16),
        QUORBEL_SHOP_ITEM(17), QUORBEL_SHOP_ITEM(18), QUORBEL_SHOP_ITEM(19), QUORBEL_SHOP_ITEM(20),
        QUORBEL_SHOP_ITEM(21), QUORBEL_SHOP_ITEM(22), QUORBEL_SHOP_ITEM(23)};
    return table;
}

#undef QUORBEL_SHOP_ITEM

void ShopManager::onStart() {
    engine::Preferences& prefs = engine().prefs();
    balance = Wallet(prefs).balance();
    skinInUse = prefs.getInt(keys::kSkinInUse, 0);
    for (int n = 1; n <= kItems; ++n)
        this->*items()[static_cast<std::size_t>(n - 1)].state =
            prefs.getInt(keys::shopItemKey(n), 0);
    engine::setActive(defaultSkinMarker, true);
    engine::setActive(defaultSkinButton, false);
}

void ShopManager::onUpdate() {
    engine::Preferences& prefs = engine().prefs();
    // The wallet is the balance's only home: show what it holds now.
    const Wallet wallet(prefs);
    balance = wallet.balance();
    // The panel goes with its reason: coins earned meanwhile, by its ad button or elsewhere.
    if (shortOf_ && wallet.canPay(*shortOf_)) showShortfall(false);
    if (balance != shownBalance_)
        if (engine::TextLabel* label = balanceLabel.get()) {
            label->setText(shortNumber(balance, kBalanceDigits));
            shownBalance_ = balance;
        }
    if (prefs.getInt(keys::kSkinInUse, 0) != skinInUse || !prefs.hasKey(keys::kSkinInUse))
        prefs.setInt(keys::kSkinInUse, skinInUse);
    for (int n = 1; n <= kItems; ++n) {
        const Item& item = items()[static_cast<std::size_t>(n - 1)];
        const std::int32_t state = this->*item.state;
        if (!prefs.hasKey(keys::shopItemKey(n)) || prefs.getInt(keys::shopItemKey(n), 0) != state)
            prefs.setInt(keys::shopItemKey(n), state);
        if (state != 0 && state != 1) continue;
        if (engine::SceneObject* button = (this->*item.button).get())
            if (auto* image = button->getComponent<engine::Image>())
                image->setSprite(state == 1 ? ownedImage : unownedImage);
        showState(n, state);
    }
    engine::setActive(defaultSkinMarker, skinInUse == 0);
    engine::setActive(defaultSkinButton, skinInUse != 0);
    for (int n = 1; n <= kItems; ++n) {
        const Item& item = items()[static_cast<std::size_t>(n - 1)];
        engine::setActive(this->*item.marker, skinInUse == n);
        engine::setActive(this->*item.button, skinInUse != n);
    }
}

void ShopManager::showState(int n, std::int32_t state) {
    const auto label = [n](const std::vector<engine::Ref<engine::SceneObject>>& labels) {
        const auto i = static_cast<std::size_t>(n - 1);
        engine::SceneObject* o = i < labels.size() ? labels[i].get() : nullptr;
        return o ? o->getComponent<engine::TextLabel>() : nullptr;
    };
    if (engine::TextLabel* words = label(buttonLabels)) words->setText(state == 1 ? "USE" : "GET");
    if (engine::TextLabel* price = label(priceLabels))
        price->setText(state == 1
                           ? "OWNED"
                           : std::to_string(this->*items()[static_cast<std::size_t>(n - 1)].price));
}

void ShopManager::setUse(std::int32_t use) {
    skinInUse = use;
    engine().prefs().setInt(keys::kSkinInUse, use);
}

void ShopManager::useDefaultSkin() {
    SfxManager::play(&SfxManager::Click);
    setUse(0);
}

void ShopManager::clickItem(int n) {
    SfxManager::play(&SfxManager::Click);
    if (n < 1 || n > kItems) return;
    const Item& item = items()[static_cast<std::size_t>(n - 1)];
    std::int32_t& state = this->*item.state;
    if (state == 1) {
        setUse(n);
        return;
    }
    if (state != 0) return;
    engine::Preferences& prefs = engine().prefs();
    Wallet wallet(prefs);
    balance = wallet.balance();
    const std::int32_t price = this->*item.price;
    if (!wallet.canPay(price)) {
        shortOf_ = price;
        showShortfall(true);
        return;
    }
    state = 1;
    prefs.setInt(keys::shopItemKey(n), 1);
    wallet.spend(price);
    balance = wallet.balance();
}

void ShopManager::closeShortfallPanel() {
    SfxManager::play(&SfxManager::Click);
    showShortfall(false);
}

void ShopManager::showShortfall(bool shown) {
    if (!shown) shortOf_.reset();
    engine::setActive(shortfallPanel, shown);
}

} // namespace quorbel
