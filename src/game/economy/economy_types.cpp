#include "game/economy/economy_types.hpp"

#include <string>
#include <utility>

#include "engine/scene/registry.hpp"
#include "game/economy/BalanceText.hpp"
#include "game/economy/CounterText.hpp"
#include "game/economy/RandomImage.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/economy/SkinLook.hpp"
#include "game/economy/SkinSet.hpp"
#include "game/economy/SpawnAndSaveScript.hpp"
#include "game/economy/StartScore.hpp"
#include "game/economy/addCoin.hpp"

namespace quorbel {

namespace {

template <int... N>
void shopItems(engine::TypeBuilder<ShopManager>& shop, std::integer_sequence<int, N...>) {
    const auto one = [&]<int K>(std::integral_constant<int, K>) {
        const std::string n = std::to_string(K);
        const ShopManager::Item& item = ShopManager::items()[K - 1];
        shop.field("UsingImageText_" + n, item.marker)
            .field("ButtonUse_" + n, item.button)
            .field("Buy_" + n, item.price)
            .field("PrefabBuy_" + n, item.state)
            .op("ClickMuaShop_" + n, &ShopManager::clickItem<K>);
    };
    (one(std::integral_constant<int, N + 1>{}), ...);
}

template <int... K>
void decorationKinds(engine::TypeBuilder<SpawnAndSaveScript>& spawner,
                     std::integer_sequence<int, K...>) {
    const auto one = [&]<int Kind>(std::integral_constant<int, Kind>) {
        const std::string n = Kind == 0 ? std::string() : std::to_string(Kind);
        spawner.field("objectAPrefab" + n, SpawnAndSaveScript::prefabs()[Kind])
            .op("SpawnObject" + n, &SpawnAndSaveScript::SpawnObject_<Kind>);
    };
    (one(std::integral_constant<int, K>{}), ...);
}

} // namespace

void registerEconomyTypes(engine::Registry& registry) {
    auto shop = registry.component<ShopManager>("ShopManager")
                    .field("cacoin", &ShopManager::balance)
                    .field("shopCoin", &ShopManager::balanceLabel)
                    .field("UseX", &ShopManager::skinInUse)
                    .field("PanelAddCoin", &ShopManager::shortfallPanel)
                    .field("UsingImageText1", &ShopManager::defaultSkinMarker)
                    .field("ButtonUse1", &ShopManager::defaultSkinButton);
    shopItems(shop, std::make_integer_sequence<int, ShopManager::kItems>{});
    shop.field("Image1", &ShopManager::unownedImage)
        .field("Image2", &ShopManager::ownedImage)
        .field("buttonLabels", &ShopManager::buttonLabels)
        .field("priceLabels", &ShopManager::priceLabels)
        .op("ClickMuaShop0", &ShopManager::useDefaultSkin)
        .op("ClickButtonXPanelAddCoin", &ShopManager::closeShortfallPanel);

    auto spawner = registry.component<SpawnAndSaveScript>("SpawnAndSaveScript")
                       .op("LoadObjects", &SpawnAndSaveScript::loadDecorations);
    spawner.field("refusal", &SpawnAndSaveScript::refusal)
        .field("kindFull", &SpawnAndSaveScript::kindFull);
    decorationKinds(spawner, std::make_integer_sequence<int, SpawnAndSaveScript::kKinds>{});

    registry.component<RandomImage>("RandomImage")
        .field("rand", &RandomImage::skinInUse)
        .field("Sprite_Pic", &RandomImage::skinPictures)
        .field("objects", &RandomImage::objects);
    registry.component<StartScore>("StartScore")
        .field("socreTextCoinStart", &StartScore::balanceLabel)
        .field("CoinText2", &StartScore::balance)
        .field("CoinEffectObecjt", &StartScore::coinEffect)
        .op("ClickButtonAddCoinAds", &StartScore::watchAdForCoins)
        .op("TImeafterCoinEffect", &StartScore::endCoinEffect);
    registry.record<SkinSet::Skin>("SkinSet.Skin")
        .field("piece", &SkinSet::Skin::piece)
        .field("tint", &SkinSet::Skin::tint);
    registry.asset<SkinSet>("SkinSet").field("skins", &SkinSet::skins);
    registry.component<SkinLook>("SkinLook")
        .field("skins", &SkinLook::skins)
        .field("grid", &SkinLook::grid)
        .field("shapeStorage", &SkinLook::shapeStorage);
    registry.component<BalanceText>("BalanceText").field("label", &BalanceText::label);
    registry.component<addCoin>("addCoin")
        .field("scoreValueCa", &addCoin::count)
        .op("ClickButtonAddCoin", &addCoin::countTap);
    registry.component<CounterText>("CounterText")
        .field("counter", &CounterText::counter)
        .field("label", &CounterText::label)
        .field("prefix", &CounterText::prefix);
}

} // namespace quorbel
