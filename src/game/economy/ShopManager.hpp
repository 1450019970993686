#pragma once
// The shop: 23 skins for coins and the default skin, each with an in-use marker and a
// button. A tap buys the item when the balance covers its price (else the not-enough-coins
// panel opens, until it is closed or the balance has grown to that price) or, once owned,
// puts it in use. The balance is read from the wallet
// whenever it is shown or spent, and written only when a purchase changes it,
// so coins that another component of the scene earns or spends are never overwritten.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

#define QUORBEL_SHOP_ITEM_FIELDS(N)                                                                \
    engine::Ref<engine::SceneObject> UsingImageText_##N;                                           \
    engine::Ref<engine::SceneObject> ButtonUse_##N;                                                \
    std::int32_t Buy_##N = 1000;                                                                   \
    std::int32_t PrefabBuy_##N = 0;

class ShopManager : public engine::Component {
public:
    static constexpr int kItems = 23;

    std::int32_t balance = 0;
    engine::Ref<engine::TextLabel> balanceLabel;
    std::int32_t skinInUse = 0;
    engine::Ref<engine::SceneObject> shortfallPanel;
    engine::Ref<engine::SceneObject> defaultSkinMarker;
    engine::Ref<engine::SceneObject> defaultSkinButton;
    QUORBEL_SHOP_ITEM_FIELDS(1)
    QUORBEL_SHOP_ITEM_FIELDS(2)
    QUORBEL_SHOP_ITEM_FIELDS(3)
    QUORBEL_SHOP_ITEM_FIELDS(4)
    QUORBEL_SHOP_ITEM_FIELDS(5)
    QUORBEL_SHOP_ITEM_FIELDS(6)
    QUORBEL_SHOP_ITEM_FIELDS(7)
    QUORBEL_SHOP_ITEM_FIELDS(8)
    QUORBEL_SHOP_ITEM_FIELDS(9)
    QUORBEL_SHOP_ITEM_FIELDS(10)
    QUORBEL_SHOP_ITEM_FIELDS(11)
    QUORBEL_SHOP_ITEM_FIELDS(12)
    QUORBEL_SHOP_ITEM_FIELDS(13)
    QUORBEL_SHOP_ITEM_FIELDS(14)
    QUORBEL_SHOP_ITEM_FIELDS(15)
    QUORBEL_SHOP_ITEM_FIELDS(16)
    QUORBEL_SHOP_ITEM_FIELDS(17)
    QUORBEL_SHOP_ITEM_FIELDS(18)
    QUORBEL_SHOP_ITEM_FIELDS(19)
    QUORBEL_SHOP_ITEM_FIELDS(20)
    QUORBEL_SHOP_ITEM_FIELDS(21)
    QUORBEL_SHOP_ITEM_FIELDS(22)
    QUORBEL_SHOP_ITEM_FIELDS(23)
    std::string unownedImage; ///< button picture of an item not owned
    std::string ownedImage;   ///< button picture of an owned item
    /// Items 1 to 23 also say their state in words: a button reads "GET" under the price
    /// while the item is not owned and "USE" once it is, when the price reads "OWNED"; the
    /// item in use shows its marker. Entry i is item i + 1; objects with a text label.
    std::vector<engine::Ref<engine::SceneObject>> buttonLabels;
    std::vector<engine::Ref<engine::SceneObject>> priceLabels;

    /// The fields of one shop item, 1 to 23, as members of the shop.
    struct Item {
        engine::Ref<engine::SceneObject> ShopManager::*marker;
        engine::Ref<engine::SceneObject> ShopManager::*button;
        std::int32_t ShopManager::*price;
        std::int32_t ShopManager::*state;
    };
    static const std::array<Item, kItems>& items(); ///< item N at index N - 1

    void onStart() override;
    void onUpdate() override;

    void useDefaultSkin();
    /// The handler of item N, registered as "ClickMuaShop_N".
    template <int N> void clickItem() { clickItem(N); }
    void closeShortfallPanel();

    /// Buys item n (1 to 23) or puts it in use when it is owned.
    void clickItem(int n);

private:
    void setUse(std::int32_t use);
    void showShortfall(bool shown);
    /// The words of item n's button and price for its ownership state.
    void showState(int n, std::int32_t state);

    /// The price the not-enough-coins panel is up for; none while it is closed.
    std::optional<std::int32_t> shortOf_;
    std::optional<std::int32_t> shownBalance_; ///< what the balance label shows, once written
};

#undef QUORBEL_SHOP_ITEM_FIELDS

} // namespace quorbel
