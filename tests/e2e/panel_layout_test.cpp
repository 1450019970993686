// The popups' cards carry a header band near their top (ui/popup-panel.svg and its plain
// twin: rows 40 to 160 of 800); every popup's heading sits on that band, whatever size the
// scene gives the card.
#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_graphics.hpp"
#include "engine/ui/ui_rect.hpp"
#include "support/game_harness.hpp"
#include "support/menu_fixture.hpp"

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

namespace {

/// An object's rect in world units: its lower-left and upper-right corners.
struct WorldBox {
    engine::Vec2 min, max;
};
WorldBox worldBox(engine::SceneObject& o) {
    const engine::UiRect& rect = *o.rect();
    const engine::Vec2 low = rect.localMin(), size = rect.size();
    const engine::Vec3 a = o.transformPoint({low.x, low.y, 0});
    const engine::Vec3 b = o.transformPoint({low.x + size.x, low.y + size.y, 0});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}
bool overlap(const WorldBox& a, const WorldBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The settings card's three link buttons slide to their places as the menu opens: from
// wherever they start, every frame of the slide keeps them on the card's face (the card's
// art, ui/panel.svg, leaves 8 of its 960 columns around it).
using ArtInPlace = testing_support::MenuFixture;

TEST_F(ArtInPlace, TheSettingsLinksStayOnTheCardAsTheyComeIn) {
    ASSERT_TRUE(load("MainMenu")) << errors();
    engine::SceneObject& card = object("Canvas/Panel/Card");
    const char* const links[] = {"Canvas/Panel/Rate", "Canvas/Panel/More", "Canvas/Panel/Feedback"};
    std::string off; // the first frame that finds each link off the card
    for (int frame = 0; frame <= 6 * 60; frame += 5) {
        WorldBox face = worldBox(card);
        const float inset = (face.max.x - face.min.x) * 8 / 960;
        face.min.x += inset;
        face.max.x -= inset;
        for (const char* link : links) {
            const WorldBox button = worldBox(object(link));
            const bool on = button.min.x >= face.min.x && button.max.x <= face.max.x &&
                            button.min.y >= face.min.y && button.max.y <= face.max.y;
            if (!on && off.find(link) == std::string::npos)
                off += std::string(link) + " at frame " + std::to_string(frame) + ": x " +
                       std::to_string(button.min.x) + ".." + std::to_string(button.max.x) + " on " +
                       std::to_string(face.min.x) + ".." + std::to_string(face.max.x) + "\n";
        }
        step(5);
    }
    EXPECT_EQ(off, "") << "off the card";
}

// The points of a move float up into the score and go there: the marker never comes to
// rest over the best-score bar (or anything else), and it is gone before its 1.5 s are up.
TEST_F(ArtInPlace, ThePointsMarkerFliesIntoTheScoreWithoutRestingOnTheBar) {
    open("Game");
    step();
    ASSERT_TRUE(playAMove());

    const auto marker = [&]() -> engine::SceneObject* {
        engine::SceneObject* found = nullptr;
        engine().forEachObject([&](engine::SceneObject& o) {
            if (o.name() == "Points" && !o.parent()) found = &o;
        });
        return found;
    };
    ASSERT_NE(marker(), nullptr) << "a move floats its points";
    const WorldBox bar = worldBox(object("Canvas/BestScoreBar"));
    const engine::Vec3 score = object("Canvas/ScoreText").position();
    std::optional<engine::Vec3> last;
    std::optional<int> restsOnTheBar; // the first frame it does
    int frames = 0;
    for (; frames < 90; ++frames) {
        engine::SceneObject* m = marker();
        if (!m) break;
        const engine::Vec3 at = m->position();
        const WorldBox badge = worldBox(*find("Points/Layer/Badge"));
        if (last && at.x == last->x && at.y == last->y && overlap(badge, bar) && !restsOnTheBar)
            restsOnTheBar = frames;
        last = at;
        step();
    }
    EXPECT_FALSE(restsOnTheBar) << "resting on the bar from frame " << restsOnTheBar.value_or(-1);
    EXPECT_LT(frames, 90) << "gone before 1.5 s";
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->x, score.x, 0.2f);
    EXPECT_NEAR(last->y, score.y, 0.2f) << "it went into the score";
}

} // namespace
