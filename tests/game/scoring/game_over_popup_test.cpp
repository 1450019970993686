// The game-over popup: how it opens, and its two ways out.
#include <gtest/gtest.h>

#include "game/audio/SfxManager.hpp"
#include "game/scoring/EndBeat.hpp"
#include "game/scoring/GameOverPopup.hpp"
#include "support/scoring_fixture.hpp"

namespace quorbel {
namespace {

class GameOverPanel : public testing_support::ScoringFixture {
public:
    void SetUp() override {
        buildList(R"(["Play", "MainMenu"])");
        scene("Play", std::string("[") + kSfx + R"(,
          {"name": "Popup", "children": [{"name": "Lose"}, {"name": "NewBest", "active": false}]},
          {"name": "Logic", "components": [{"type": "GameOverPopup", "fields": {
             "gameOverPopup": "Popup", "loosePopup": "Popup/Lose",
             "newBestScorePopup": "Popup/NewBest"}}]}])");
        scene("MainMenu", "[]");
        load("Play");
        step();
    }
    bool shown(const char* path) { return object(path).activeSelf(); }
    /// The beat between the game's end and the popup, and one frame more.
    void beat() { runner().runSeconds(kEndBeatSeconds + 1.0 / 60); }
    GameOverPopup& popup() { return component<GameOverPopup>("Logic"); }
};

TEST_F(GameOverPanel, ClosedFromTheStartAndOpenedTheSameWayByEveryGameOver) {
    EXPECT_FALSE(shown("Popup"));
    bool opened = false;
    for (bool flag : {false, true, true}) {
        const auto before = plays().size();
        GameEvents::GameOver.raise(flag);
        EXPECT_EQ(shown("Popup"), opened) << "it opens only once the beat is over";
        opened = true;
        EXPECT_TRUE(playsSince(before).empty());
        beat();
        EXPECT_TRUE(shown("Popup"));
        EXPECT_FALSE(shown("Popup/Lose"));
        EXPECT_TRUE(shown("Popup/NewBest"));
        EXPECT_EQ(playsSince(before), std::vector<std::string>{"panelLoseGame"}) << flag;
    }
    SfxManager::sfxInstance->musicToggle = false;
    const auto before = plays().size();
    GameEvents::GameOver.raise(false);
    beat();
    EXPECT_TRUE(shown("Popup"));
    EXPECT_EQ(plays().size(), before);
}

TEST_F(GameOverPanel, TheButtonsLeaveTheSceneAndPayNothing) {
    struct Case {
        const char* name;
        void (GameOverPopup::*press)();
        bool sound;
        const char* next;
    };
    const Case cases[] = {
        {"exit", &GameOverPopup::ClickButtonExitPanelLoseGame, true, "MainMenu"},
        {"exit, effects off", &GameOverPopup::ClickButtonExitPanelLoseGame, false, "MainMenu"},
        {"replay", &GameOverPopup::ClickTryButtonAgain, true, "Play"},
        {"replay, effects off", &GameOverPopup::ClickTryButtonAgain, false, "Play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("Play");
        step();
        engine().prefs().setInt("ScoreCa", 40);
        SfxManager::sfxInstance->musicToggle = c.sound;
        GameEvents::GameOver.raise(false);
        const engine::Ref<GameOverPopup> before = &popup();
        const auto playsBefore = plays().size();
        (popup().*c.press)();
        EXPECT_EQ(playsSince(playsBefore),
                  c.sound ? std::vector<std::string>{"Click"} : std::vector<std::string>{});
        step();
        EXPECT_EQ(engine().activeSceneName(), c.next);
        EXPECT_FALSE(before) << "the scene was replaced";
        EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 40);
    }
}

} // namespace
} // namespace quorbel
