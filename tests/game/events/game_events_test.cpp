// The game's global events: their argument types, and that a reloaded scene starts with
// only its own listeners.
#include <type_traits>

#include <gtest/gtest.h>

#include "game/events/GameEvents.hpp"
#include "platform/headless/headless_services.hpp"
#include "support/engine_fixture.hpp"

namespace quorbel {
namespace {

using C = Config::SquareColor;

static_assert(std::is_same_v<decltype(GameEvents::GameOver), engine::Event<bool>>);
static_assert(std::is_same_v<decltype(GameEvents::AddScores), engine::Event<std::int32_t>>);
static_assert(std::is_same_v<decltype(GameEvents::CheckIfShapeCanBePlaced), engine::Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::MoveShapeToStartPosition), engine::Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::RequestNewShapes), engine::Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::SetShapeInactive), engine::Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::UpdateBestScoreBar),
                             engine::Event<std::int32_t, std::int32_t>>);
static_assert(std::is_same_v<decltype(GameEvents::UpdateSquareColor), engine::Event<C>>);
static_assert(std::is_same_v<decltype(GameEvents::ShowCongratulationWrittings), engine::Event<>>);
static_assert(std::is_same_v<decltype(GameEvents::ShowBonusScreen), engine::Event<C>>);
static_assert(std::is_same_v<std::underlying_type_t<C>, std::int32_t>);

TEST(SquareColor, ValuesAndNames) {
    EXPECT_EQ(static_cast<int>(C::NotSet), 0);
    EXPECT_EQ(static_cast<int>(C::Red), 1);
    EXPECT_EQ(static_cast<int>(C::Purple), 8);
    EXPECT_EQ(toString(C::Mint), "Mint");
}

/// Listens to AddScores while active, the way the game's components do.
class ScoreListener : public engine::Component {
public:
    static inline std::vector<std::string> heard;
    void onEnable() override { GameEvents::AddScores.subscribe<&ScoreListener::AddScores>(*this); }
    void onDisable() override {
        GameEvents::AddScores.unsubscribe<&ScoreListener::AddScores>(*this);
    }
    void AddScores(std::int32_t points) {
        heard.push_back(std::to_string(handle().slot) + ":" + std::to_string(points));
    }
};

TEST(GameEventsAcrossLoads, AfterAReloadOnlyTheNewScenesComponentsHear) {
    testing_support::TempFolder assets, data;
    testing_support::writeBytes(assets.path() / "build.json", R"({"scenes": ["Game"]})");
    std::filesystem::create_directories(assets.path() / "scenes");
    testing_support::writeBytes(assets.path() / "scenes/Game.scene.json",
                                R"({"scene": "Game", "objects": [{"name": "Keeper",
                                     "components": [{"type": "ScoreListener"}]}]})");
    auto registry = std::make_shared<engine::Registry>();
    registry->component<ScoreListener>("ScoreListener");
    engine::EngineOptions options;
    options.assetsDir = assets.path();
    options.dataDir = data.path();
    {
        options.platform = engine::headlessServices();
        engine::Engine game(options, registry);
        ASSERT_TRUE(game.loadSceneNow("Game"));
        ASSERT_EQ(GameEvents::AddScores.size(), 1u);
        game.loadScene("Game");
        game.frame(1.0 / 60);
        EXPECT_EQ(GameEvents::AddScores.size(), 1u);
        ScoreListener::heard.clear();
        GameEvents::AddScores.raise(25);
        const auto* live = game.find("Keeper")->getComponent<ScoreListener>();
        EXPECT_EQ(ScoreListener::heard,
                  std::vector<std::string>{std::to_string(live->handle().slot) + ":25"});
    }
    EXPECT_TRUE(GameEvents::AddScores.empty()) << "shutting down unsubscribes everything";
}

} // namespace
} // namespace quorbel
