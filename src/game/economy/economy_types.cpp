#include "game/economy/economy_types.hpp"

#include <string>
#include <utility>

#include "game/economy/RandomImage.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/economy/SpawnAndSaveScript.hpp"
#include "game/economy/StartScore.hpp"
#include "game/economy/TapGame.hpp"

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
            .op("ClickMuaShop_" + n, &ShopManager::ClickMuaShop_<K>);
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
                    .field("cacoin", &ShopManager::cacoin)
                    .field("shopCoin", &ShopManager::shopCoin)
                    .field("UseX", &ShopManager::UseX)
                    .field("PanelAddCoin", &ShopManager::PanelAddCoin)
                    .field("UsingImageText1", &ShopManager::UsingImageText1)
                    .field("ButtonUse1", &ShopManager::ButtonUse1);
    shopItems(shop, std::make_integer_sequence<int, ShopManager::kItems>{});
    shop.field("Image1", &ShopManager::Image1)
        .field("Image2", &ShopManager::Image2)
        .op("ClickMuaShop0", &ShopManager::ClickMuaShop0)
        .op("ClickButtonXPanelAddCoin", &ShopManager::ClickButtonXPanelAddCoin);

    auto spawner = registry.component<SpawnAndSaveScript>("SpawnAndSaveScript")
                       .op("LoadObjects", &SpawnAndSaveScript::LoadObjects);
    decorationKinds(spawner, std::make_integer_sequence<int, SpawnAndSaveScript::kKinds>{});

    registry.component<RandomImage>("RandomImage")
        .field("rand", &RandomImage::rand)
        .field("Sprite_Pic", &RandomImage::Sprite_Pic)
        .field("objects", &RandomImage::objects);
    registry.component<StartScore>("StartScore")
        .field("socreTextCoinStart", &StartScore::socreTextCoinStart)
        .field("CoinText2", &StartScore::CoinText2)
        .field("CoinEffectObecjt", &StartScore::CoinEffectObecjt)
        .op("ClickButtonAddCoinAds", &StartScore::ClickButtonAddCoinAds)
        .op("TImeafterCoinEffect", &StartScore::TImeafterCoinEffect);
    registry.component<MenuController>("MenuController")
        .field("pauseMenuUI", &MenuController::pauseMenuUI)
        .field("gameOverMenuUI", &MenuController::gameOverMenuUI)
        .field("tutorialMenuUI", &MenuController::tutorialMenuUI)
        .field("highScoreText", &MenuController::highScoreText)
        .field("soundToggle", &MenuController::soundToggle)
        .field("cacoin", &MenuController::cacoin)
        .op("ResumeGame", &MenuController::ResumeGame)
        .op("PauseGame", &MenuController::PauseGame)
        .op("GameOverDisplay", &MenuController::GameOverDisplay)
        .op("DisplayTutorial", &MenuController::DisplayTutorial)
        .op("CloseTutorial", &MenuController::CloseTutorial)
        .op("ResetGame", &MenuController::ResetGame)
        .op("GoToHomeMenu", &MenuController::GoToHomeMenu)
        .op("PlayGame", &MenuController::PlayGame)
        .op("QuitGame", &MenuController::QuitGame);
    registry.component<playChung>("playChung")
        .field("scoreValue", &playChung::scoreValue)
        .field("scoreText", &playChung::scoreText)
        .field("scoreText2", &playChung::scoreText2)
        .field("cacon2Text", &playChung::cacon2Text)
        .field("playerScore", &playChung::playerScore)
        .field("cacoin", &playChung::cacoin);
    registry.component<AudioController>("AudioController")
        .field("backgroundMusic", &AudioController::backgroundMusic)
        .field("playerDies", &AudioController::playerDies)
        .field("collectStar", &AudioController::collectStar)
        .field("tapScreen", &AudioController::tapScreen)
        .op("playBackgroundMusic", &AudioController::playBackgroundMusic)
        .op("playPlayerDiesClip", &AudioController::playPlayerDiesClip)
        .op("playCollectStarClip", &AudioController::playCollectStarClip)
        .op("playTapClip", &AudioController::playTapClip);
    registry.component<TapButton>("TapButton").op("Tap", &TapButton::Tap);
    registry.component<addCoin>("addCoin")
        .field("scoreValueCa", &addCoin::scoreValueCa)
        .op("ClickButtonAddCoin", &addCoin::ClickButtonAddCoin);
}

} // namespace quorbel
