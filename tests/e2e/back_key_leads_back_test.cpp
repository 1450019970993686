// The back key leads back in every scene, as on a phone: each screen goes to the scene the
// player came to it from, an open panel is closed before its screen is left, the puzzle and
// the levels pause (and the key on their open pause panel resumes), and the main menu asks
// whether to leave the game.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/PausePanel.hpp"
#include "game/minigame/MenuController.hpp"
#include "support/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;

struct LeadsBack {
    std::string name;
    std::string scene;  ///< where the key is pressed
    std::string click;  ///< pressed first, to open a panel; empty for none
    std::string after;  ///< the scene the key leads to
    std::string shown;  ///< an object the key shows, empty for none
    std::string hidden; ///< an object the key hides, empty for none
    bool clicks = true; ///< the key sounds like a press of the button it stands for
};
void PrintTo(const LeadsBack& c, std::ostream* out) {
    *out << c.name;
}

std::vector<LeadsBack> cases() {
    std::vector<LeadsBack> out = {
        {"MainMenuAsksToLeave", "MainMenu", "", "MainMenu", "LeaveDialog", ""},
        {"Shop", "ShopMenu", "", "MainMenu", "", ""},
        // Buying without the coins opens the top-up panel; the key closes it first.
        {"ShopTopUpPanel", "ShopMenu", "Canvas/Items/Item5/Button", "ShopMenu", "",
         "Canvas/PanelAddCoin"},
        {"LevelPicker", "LevelSelect", "", "MainMenu", "", ""},
        {"Decorations", "Decorations", "", "MainMenu", "", ""},
        {"Statistics", "Stats", "", "MainMenu", "", ""},
        {"Puzzle", "Game", "", "Game", "PauseMenu", ""},
        {"PuzzlePausePanel", "Game", "PauseControls/PauseButton", "Game", "", "PauseMenu"},
        // The mini-game's own controller goes back, silently as it always has.
        {"TapGameHome", "BeginScene", "", "MainMenu", "", "", false},
    };
    // A level pauses as the puzzle does, and the key on its open panel resumes.
    for (int level = 1; level <= 6; ++level) {
        const std::string name = "Level" + std::to_string(level);
        out.push_back({name, name, "", name, "PauseMenu", ""});
        out.push_back({name + "PausePanel", name, "Canvas/TopBar/Pause", name, "", "PauseMenu"});
    }
    return out;
}

class BackKeyLeadsBack : public MenuFixture, public ::testing::WithParamInterface<LeadsBack> {
protected:
    void SetUp() override {
        quorbel::MenuController::gamePaused = false;
        freshStart();
    }
    void pressBack() {
        engine().input().queueKey(engine::Key::Escape, true);
        engine().input().queueKey(engine::Key::Escape, false);
        step(2);
    }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
};

TEST_P(BackKeyLeadsBack, WhereThePlayerCameFrom) {
    const LeadsBack& c = GetParam();
    open(c.scene);
    step(30); // the screen's entrance
    if (!c.click.empty()) {
        click(c.click);
        step();
    }
    if (!c.hidden.empty()) {
        ASSERT_TRUE(shown(c.hidden));
    }
    const int clicks = played("Click");

    pressBack();
    EXPECT_EQ(scene(), c.after);
    if (!c.shown.empty()) {
        EXPECT_TRUE(shown(c.shown));
    }
    if (!c.hidden.empty()) {
        EXPECT_FALSE(shown(c.hidden));
    }
    EXPECT_EQ(played("Click"), clicks + (c.clicks ? 1 : 0));
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryScene, BackKeyLeadsBack, ::testing::ValuesIn(cases()),
                         [](const auto& param) { return param.param.name; });

class LeavingTheGame : public BackKeyLeadsBack {};

TEST_F(LeavingTheGame, TheKeyAgainOrStayPutsTheQuestionAwayAndLeaveEndsTheGame) {
    open("MainMenu");
    step(30);
    pressBack();
    ASSERT_TRUE(shown("LeaveDialog"));
    pressBack();
    EXPECT_FALSE(shown("LeaveDialog")) << "the key again stays";

    pressBack();
    click("LeaveDialog/Panel/Stay");
    step();
    EXPECT_FALSE(shown("LeaveDialog"));
    EXPECT_FALSE(engine().quitRequested());
    click("Canvas/Buttons/Play");
    step(2);
    EXPECT_EQ(scene(), "Game") << "the menu under it works again";

    open("MainMenu");
    step(30);
    pressBack();
    click("LeaveDialog/Panel/Leave");
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(LeavingTheGame, WithTheSettingsPanelInTheKeyClosesItAndAsksNothing) {
    open("MainMenu");
    step(30);
    click("Canvas/Settings");
    seconds(1);
    ASSERT_LT(anchoredPosition("Canvas/Panel").x, 1);
    pressBack();
    seconds(1);
    EXPECT_FLOAT_EQ(anchoredPosition("Canvas/Panel").x, 1500);
    EXPECT_FALSE(shown("LeaveDialog"));
}

TEST_F(LeavingTheGame, ThePuzzlesPauseAndTheSplashGoesOnToTheMenu) {
    open("Game");
    pressBack();
    EXPECT_TRUE(component<quorbel::PausePanel>("PauseControls").paused());
    open("PlayScene");
    pressBack();
    EXPECT_TRUE(quorbel::MenuController::gamePaused);
    quorbel::MenuController::gamePaused = false;

    open("Splash");
    pressBack();
    EXPECT_EQ(scene(), "Splash") << "nothing to go back to";
    seconds(6);
    EXPECT_EQ(scene(), "MainMenu");
}

} // namespace
