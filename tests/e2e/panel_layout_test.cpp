// The popups' cards carry a header band near their top (ui/popup-panel.svg and its plain
// twin: rows 40 to 160 of 800); every popup's heading sits on that band, whatever size the
// scene gives the card.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_graphics.hpp"
#include "engine/ui/ui_rect.hpp"
#include "support/game_harness.hpp"

namespace {

constexpr float kBandTop = 40.0f / 800, kBandBottom = 160.0f / 800;

TEST(PanelLayout, EveryPopupsHeadingSitsOnTheBandOfItsCard) {
    struct Case {
        const char* scene;
        const char* card;
        const char* heading;
    };
    const Case cases[] = {
        {"ShopMenu", "Canvas/PanelAddCoin/Panel", "Canvas/PanelAddCoin/Panel/Heading"},
        {"BeginScene", "Canvas/Tutorial/Panel", "Canvas/Tutorial/Panel/Heading"},
        {"PlayScene", "Canvas/PausePanel/Panel", "Canvas/PausePanel/Panel/Heading"},
        {"PlayScene", "Canvas/GameOver/Panel", "Canvas/GameOver/Panel/Heading"},
        {"PlayScene", "Canvas/Tutorial/Panel", "Canvas/Tutorial/Panel/Heading"},
        {"Game", "Popup/Panel", "Popup/Panel/NewBestPanel/Title"},
        {"Game", "Popup/Panel", "Popup/Panel/LosePanel/Title"},
        {"Level1", "LevelComplete/Panel", "LevelComplete/Panel/Title"},
        {"Level6", "LevelFailed/Panel", "LevelFailed/Panel/Title"},
        {"MainMenu", "RunQuestion/Panel", "RunQuestion/Panel/Title"},
        {"Game", "RunQuestion/Panel", "RunQuestion/Panel/Title"},
        {"Level3", "RunQuestion/Panel", "RunQuestion/Panel/Title"},
    };
    testing_support::GameHarness game;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.heading);
        ASSERT_TRUE(game.load(c.scene)) << game.errors();
        engine::SceneObject& card = game.object(c.card);
        engine::SceneObject& heading = game.object(c.heading);
        const std::string sprite = card.getComponent<engine::Image>()->sprite();
        EXPECT_EQ(sprite.rfind("ui/popup-panel", 0), 0u) << sprite;
        const float height = card.rect()->size().y, pivot = card.rect()->pivot().y;
        // The rect's local space has its pivot at the origin.
        const float top = card.transformPoint({0, height * (1 - pivot), 0}).y;
        const float bottom = card.transformPoint({0, -height * pivot, 0}).y;
        const float fromTop = (top - heading.position().y) / (top - bottom);
        EXPECT_GE(fromTop, kBandTop);
        EXPECT_LE(fromTop, kBandBottom);
        const float fontSize = heading.getComponent<engine::TextLabel>()->fontSize();
        EXPECT_LE(fontSize, (kBandBottom - kBandTop) * height) << "the words fit the band";
    }
}

} // namespace
