// Every label that shows a number keeps the longest text that number can give inside its
// box: the badge, button or card it sits on (or the score's well in a card's art), clear
// of the icon beside it and of the screen's edges. The game is driven to each value (coins
// in the wallet, points scored, taps), the label's own entry of the draw list is painted
// alone with the real font, and its painted pixels are compared with the box.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/draw_list.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/economy/addCoin.hpp"
#include "game/events/GameEvents.hpp"
#include "support/menu_fixture.hpp"
#ifdef QUORBEL_HAVE_SDL
#include "engine/ui/camera.hpp"
#include "platform/sdl/offscreen.hpp"
#endif

namespace {

using testing_support::MenuFixture;
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
/// Shrunk words keep this share of their height at least (a score of ten digits in full
/// comes to about 0.58 of it).
constexpr float kReadable = 0.55f;

/// A part of an object's rect, as fractions of it from its top-left corner.
struct Area {
    float left = 0, top = 0, right = 1, bottom = 1;
};
/// The well behind the score in ui/popup-panel.svg (960 x 800).
constexpr Area kScoreWell{250.0f / 960, 206.0f / 800, 710.0f / 960, 356.0f / 800};
/// The dark slot of ui/coin-badge.svg (400 x 120) short of its rounded ends.
constexpr Area kBadgeSlot{49.0f / 400, 14.0f / 120, 351.0f / 400, 98.0f / 120};
/// The face of the ui/button-*.svg buttons (400 x 140) short of their rounded ends.
constexpr Area kButtonFace{30.0f / 400, 6.0f / 140, 370.0f / 400, 122.0f / 140};

/// Puts a value in a label through the game, its scene loaded and one frame run.
using Give = std::function<void(MenuFixture&, std::int64_t)>;

struct Case {
    std::string name;
    std::string scene;
    Give give;
    std::vector<std::int64_t> values;
    std::string label;
    std::string box; ///< the object whose rect (or part of it) holds the words
    Area area{};
    std::vector<std::string> clearOf{}; ///< objects the words must not cover
};
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

/// Coins in the wallet, before the scene starts.
auto coins() {
    return [](MenuFixture& game, std::int64_t value) {
        game.engine().prefs().setInt("ScoreCa", static_cast<std::int32_t>(value));
        game.open(game.scene());
        game.step(2);
    };
}
/// A run of the puzzle that scored `value` points and ended; the popup is then open.
auto scored() {
    return [](MenuFixture& game, std::int64_t value) {
        quorbel::GameEvents::AddScores.raise(static_cast<std::int32_t>(value));
        quorbel::GameEvents::GameOver.raise(false);
        game.seconds(3);
    };
}
/// The tap game played to its end, with `value` saved as the best score before.
auto tappedToTheEnd() {
    return [](MenuFixture& game, std::int64_t value) {
        game.engine().prefs().setInt("Score", static_cast<std::int32_t>(value));
        game.open(game.scene());
        for (int i = 0; i < 3; ++i) {
            game.click("Canvas/Tap");
            game.step();
        }
        game.step(2);
    };
}

std::vector<Case> cases() {
    const std::vector<std::int64_t> balances = {9'999'999, 10'000'000, 999'999'999, kMax};
    // Scores whose payouts (a third) are the longest of each length: 9999, 999.9K, 715.8M.
    // The last has ten digits, as many as a score can have, short of the integer's end, which
    // the colour theme's next threshold (the score plus a step) must stay clear of.
    const std::vector<std::int64_t> scores = {29'999, 2'999'997, 299'999'997, kMax - 1000};
    // A coin badge: the amount in the badge's slot, clear of its coin.
    const auto badge = [&](const char* name, const char* scene, const std::string& at,
                           const char* amount, const char* coin, Give give = coins()) {
        return Case{name, scene,      std::move(give),  balances, at + "/" + amount,
                    at,   kBadgeSlot, {at + "/" + coin}};
    };
    return {
        badge("MainMenuBalance", "MainMenu", "Canvas/Balance", "Amount", "Coin"),
        badge("ShopBalance", "ShopMenu", "Canvas/Balance", "Amount", "Coin"),
        badge("DecorationsBalance", "Decorations", "Canvas/Balance", "Amount", "Coin"),
        badge("TapGameBalance", "PlayScene", "Canvas/Coins", "Amount", "Coin"),
        badge("GameOverBalance", "Game", "Popup/Panel/Balance", "Label", "Coin",
              [](MenuFixture& game, std::int64_t value) {
                  coins()(game, value);
                  scored()(game, 0);
              }),
        {"ShopCounter", "ShopMenu",
         [](MenuFixture& game, std::int64_t value) {
             game.component<quorbel::addCoin>("Canvas/Counter").count =
                 static_cast<std::int32_t>(value);
             game.step(2);
         },
         balances, "Canvas/Counter/Label", "Canvas/Counter", kButtonFace},
        {"Collect", "Game", scored(), scores, "Popup/Panel/CollectButton/Label",
         "Popup/Panel/CollectButton", kButtonFace},
        {"DoubleCoins",
         "Game",
         scored(),
         scores,
         "Popup/Panel/DoubleCoinButton/Label",
         "Popup/Panel/DoubleCoinButton",
         kButtonFace,
         {"Popup/Panel/DoubleCoinButton/Coin"}},
        {"CoinsDoubled",
         "Game",
         [](MenuFixture& game, std::int64_t value) {
             scored()(game, value);
             game.click("Popup/Panel/DoubleCoinButton");
             game.step();
         },
         {0},
         "Popup/Panel/CoinDisplay/Label",
         "Popup/Panel/CoinDisplay",
         kBadgeSlot,
         {"Popup/Panel/CoinDisplay/Coin"}},
        {"FinalScore", "Game", scored(), scores, "Popup/Panel/NewBestPanel/FinalScore",
         "Popup/Panel", kScoreWell},
        {"Score",
         "Game",
         scored(),
         scores,
         "Canvas/ScoreText",
         "Canvas/ScoreText",
         {},
         {"PauseControls/PauseButton", "Canvas/Coins"}},
        {"RunCoins",
         "Game",
         scored(),
         scores,
         "Canvas/Coins/CoinText",
         "Canvas/Coins",
         {},
         {"Canvas/Coins/Icon"}},
        {"BestBesideItsBar",
         "Game",
         scored(),
         scores,
         "Canvas/BestScoreBar/BestText",
         "Canvas/BestScoreBar/BestText",
         {},
         {"Canvas/BestScoreBar"}},
        {"RunQuestionPoints", "Game",
         [](MenuFixture& game, std::int64_t value) {
             quorbel::GameEvents::AddScores.raise(static_cast<std::int32_t>(value));
             game.step();
             game.click("PauseControls/PauseButton");
             game.click("PauseMenu/Panel/RestartButton");
             game.step(2);
         },
         scores, "RunQuestion/Panel/RunPoints", "RunQuestion/Panel/RunPoints"},
        {"TapGameFinal",
         "PlayScene",
         tappedToTheEnd(),
         {0},
         "Canvas/GameOver/Panel/Final",
         "Canvas/GameOver/Panel",
         kScoreWell},
        {"TapGameBest",
         "PlayScene",
         tappedToTheEnd(),
         {0, 15, kMax},
         "Canvas/GameOver/Panel/Best",
         "Canvas/GameOver/Panel",
         {},
         {"Canvas/GameOver/Panel/BestLine", "Canvas/GameOver/Panel/Restart"}},
    };
}

class LabelsHoldTheirLongestValues : public MenuFixture,
                                     public ::testing::WithParamInterface<Case> {};

#ifdef QUORBEL_HAVE_SDL
/// A box on the screen in pixels, y down.
struct PixelBox {
    float left, top, right, bottom;
};
std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
    return out << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

PixelBox onScreen(const engine::Camera& camera, engine::SceneObject& o, Area area = {}) {
    const engine::UiRect& rect = *o.rect();
    const engine::Vec2 min = rect.localMin(), size = rect.size();
    const auto at = [&](float fx, float fy) {
        const engine::Vec3 world = o.transformPoint({min.x + fx * size.x, min.y + fy * size.y, 0});
        return camera.worldToScreen(world);
    };
    const engine::Vec2 topLeft = at(area.left, 1 - area.top);
    const engine::Vec2 bottomRight = at(area.right, 1 - area.bottom);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

/// The painted pixels of one draw item, alone on the canvas; nullopt when it paints none.
std::optional<PixelBox> ink(engine::sdl::OffscreenRenderer& canvas, const engine::DrawItem& item) {
    canvas.draw(std::vector<engine::DrawItem>{item});
    const auto pixels = canvas.read();
    const auto background = pixels.at(0, 0);
    int left = pixels.width, right = -1, top = pixels.height, bottom = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (!(pixels.at(x, y) == background)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return std::nullopt;
    return PixelBox{static_cast<float>(left), static_cast<float>(top),
                    static_cast<float>(right + 1), static_cast<float>(bottom + 1)};
}
#endif

TEST_P(LabelsHoldTheirLongestValues, InsideTheirBox) {
#ifndef QUORBEL_HAVE_SDL
    GTEST_SKIP() << "built without SDL: no real font to measure the words with";
#else
    const Case& c = GetParam();
    for (const std::int64_t value : c.values) {
        SCOPED_TRACE(std::to_string(value));
        freshStart();
        open(c.scene);
        c.give(*this, value);
        std::string error;
        auto canvas = engine::sdl::OffscreenRenderer::create(engine(), {1080, 1920}, error);
        ASSERT_TRUE(canvas) << error;
        const engine::Camera& camera = engine().system<engine::Display>().camera();

        engine::SceneObject& label = object(c.label);
        ASSERT_TRUE(label.activeInHierarchy());
        const std::string text = component<engine::TextLabel>(c.label).text();
        auto& list = engine().system<engine::DrawList>();
        list.rebuild();
        const engine::Vec3 at = label.position();
        const engine::DrawItem* item = nullptr;
        for (const engine::DrawItem& i : list.items())
            if (i.kind == engine::DrawKind::Text && i.source == text &&
                std::abs(i.placement.centre.x - at.x) < 1e-3f &&
                std::abs(i.placement.centre.y - at.y) < 1e-3f)
                item = &i;
        ASSERT_NE(item, nullptr) << "\"" << text << "\" is not drawn";
        const auto words = ink(*canvas, *item);
        ASSERT_TRUE(words) << "\"" << text << "\" paints nothing";

        const PixelBox box = onScreen(camera, object(c.box), c.area);
        const std::string said = "\"" + text + "\" at " + testing::PrintToString(*words);
        EXPECT_GE(words->left, box.left) << said << " in " << box;
        EXPECT_LE(words->right, box.right) << said << " in " << box;
        EXPECT_GE(words->top, box.top) << said << " in " << box;
        EXPECT_LE(words->bottom, box.bottom) << said << " in " << box;
        EXPECT_GT(words->left, 0) << said << ": cut by the screen's edge";
        EXPECT_LT(words->right, 1080) << said << ": cut by the screen's edge";
        // Shrunk, the words stay readable: numbers too long for that are written shorter.
        engine::DrawItem digit = *item;
        digit.source = "8";
        digit.style.shrinkToFit = false;
        const auto full = ink(*canvas, digit);
        ASSERT_TRUE(full);
        const float height = words->bottom - words->top, fullHeight = full->bottom - full->top;
        EXPECT_GE(height, kReadable * fullHeight) << said << ": its digits are " << height
                                                  << " pixels high, " << fullHeight << " unshrunk";
        for (const std::string& other : c.clearOf) {
            const PixelBox o = onScreen(camera, object(other));
            const bool apart = words->right <= o.left || o.right <= words->left ||
                               words->bottom <= o.top || o.bottom <= words->top;
            EXPECT_TRUE(apart) << said << " covers " << other << " " << o;
        }
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelsHoldTheirLongestValues, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return param.param.name;
                         });

} // namespace
