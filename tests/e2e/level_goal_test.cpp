// A level has an end: its goal shown while playing, the level-complete panel that opens
// the next level, the try-again panel when no piece fits first, and the way back to the
// picker, played headless in the real level scenes.
#include <string>

#include <gtest/gtest.h>

#include "app/autoplayer.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/board/Grid.hpp"
#include "game/events/GameEvents.hpp"
#include "game/menus/LevelGoal.hpp"
#include "support/menu_fixture.hpp"
#include "support/pause_ways.hpp"

namespace {

using testing_support::MenuFixture;

class LevelGoal : public MenuFixture {
protected:
    void openLevel(const std::string& level, int levelAt = 0) {
        freshStart();
        if (levelAt) engine().prefs().setInt("levelAt", levelAt);
        open("Splash");
        open(level);
        step();
    }
    quorbel::LevelGoal& goal() { return component<quorbel::LevelGoal>("Level"); }
    std::string text(const std::string& path) { return component<engine::TextLabel>(path).text(); }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
};

TEST_F(LevelGoal, PlayedToItsGoalTheLevelOpensItsPanelAndNextOpensTheNextLevel) {
    openLevel("Level1");
    EXPECT_EQ(text("Canvas/Goal"), "SCORE 0 / 100");
    EXPECT_FALSE(shown("LevelComplete"));
    int moves = 0;
    while (!shown("LevelComplete") && !shown("LevelFailed") && moves++ < 200)
        ASSERT_TRUE(playAMove()) << "after " << moves << " moves";
    ASSERT_TRUE(shown("LevelComplete")) << "the goal was reached";
    EXPECT_GE(goal().score(), 100);
    EXPECT_EQ(text("Canvas/Goal"), "SCORE " + std::to_string(goal().score()) + " / 100");
    EXPECT_EQ(text("LevelComplete/Panel/Line"), "The next level is open.");
    click("LevelComplete/Panel/Next");
    step();
    EXPECT_EQ(scene(), "Level2");
    EXPECT_EQ(engine().prefs().getInt("levelAt", 0), 3);
    EXPECT_EQ(errors(), "");
}

TEST_F(LevelGoal, ReachingTheGoalOpensTheNextLevelWhicheverWayThePlayerLeaves) {
    struct Case {
        const char* way;
        const char* scene;
    };
    const Case cases[] = {{"next", "Level2"},
                          {"levels", "LevelSelect"},
                          {"back key", "LevelSelect"},
                          {"pause panel", "LevelSelect"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        openLevel("Level1");
        const std::string way = c.way;
        if (way == "pause panel") {
            // The goal reached with the pause panel up (by a move that was already on
            // its way), left by the panel's LEVELS.
            click("Canvas/TopBar/Pause");
            quorbel::GameEvents::AddScores.raise(goal().goal);
            step();
            click("PauseMenu/Panel/LevelsButton");
        } else {
            int moves = 0;
            while (!shown("LevelComplete") && !shown("LevelFailed") && moves++ < 200)
                ASSERT_TRUE(playAMove()) << "after " << moves << " moves";
            ASSERT_TRUE(shown("LevelComplete"));
            if (way == "next") click("LevelComplete/Panel/Next");
            if (way == "levels") click("LevelComplete/Panel/Levels");
            if (way == "back key") testing_support::pressBackKey(*this);
        }
        step();
        EXPECT_EQ(scene(), c.scene);
        EXPECT_EQ(engine().prefs().getInt("levelAt", 0), 3) << "the next level is open";
        EXPECT_GE(engine().prefs().getInt("LevelDone_2", 0), 1) << "finished, with its stars";
        EXPECT_FALSE(engine().prefs().hasKey("LevelDone_3"));

        open("LevelSelect");
        EXPECT_TRUE(component<engine::Button>("Canvas/Grid/Level2").interactable());
        EXPECT_FALSE(component<engine::Button>("Canvas/Grid/Level3").interactable());
        EXPECT_TRUE(shown("Canvas/Grid/Level1/Done")) << "the picker marks it finished";
        EXPECT_FALSE(shown("Canvas/Grid/Level2/Done"));
        click("Canvas/Grid/Level2");
        EXPECT_EQ(scene(), "Level2");
        EXPECT_EQ(errors(), "");
    }
}

TEST_F(LevelGoal, AFinishedLevelIsNotFinishedAgainNorItsProgressLowered) {
    openLevel("Level2", 6);
    engine().prefs().setInt("LevelDone_3", 3); // a finer grade kept by a later game
    quorbel::GameEvents::AddScores.raise(goal().goal);
    waitForTheEnd();
    ASSERT_TRUE(shown("LevelComplete"));
    EXPECT_EQ(engine().prefs().getInt("levelAt", 0), 6);
    EXPECT_EQ(engine().prefs().getInt("LevelDone_3", 0), 3);
}

TEST_F(LevelGoal, NoPieceFittingBeforeTheGoalOffersATryAgainOrThePicker) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c : {Case{"LevelFailed/Panel/TryAgain", "Level4"},
                         Case{"LevelFailed/Panel/Levels", "LevelSelect"}}) {
        SCOPED_TRACE(c.button);
        openLevel("Level4");
        quorbel::GameEvents::AddScores.raise(20);
        quorbel::GameEvents::GameOver.raise(false); // what the board says when nothing fits
        waitForTheEnd();
        EXPECT_TRUE(shown("LevelFailed"));
        EXPECT_FALSE(shown("LevelComplete"));
        EXPECT_EQ(text("LevelFailed/Panel/Line"), "Reach 250 points to finish the level.");
        const int clicks = played("Click");
        click(c.button);
        step();
        EXPECT_EQ(scene(), c.scene);
        EXPECT_EQ(played("Click"), clicks + 1);
        EXPECT_FALSE(engine().prefs().hasKey("levelAt")) << "nothing is unlocked";
        EXPECT_FALSE(engine().prefs().hasKey("LevelDone_5")) << "nor finished";
    }
}

TEST_F(LevelGoal, AGoalReachedByTheLastMoveThatFitsStillCompletesTheLevel) {
    openLevel("Level2");
    quorbel::GameEvents::AddScores.raise(150);
    quorbel::GameEvents::GameOver.raise(false);
    waitForTheEnd();
    EXPECT_TRUE(shown("LevelComplete"));
    EXPECT_FALSE(shown("LevelFailed"));
}

TEST_F(LevelGoal, EitherPanelOpensABeatAfterTheMoveThatEndedTheLevel) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "complete" : "failed");
        openLevel("Level1");
        quorbel::GameEvents::AddScores.raise(won ? goal().goal : 10);
        if (!won) quorbel::GameEvents::GameOver.raise(false);
        const char* panel = won ? "LevelComplete" : "LevelFailed";
        seconds(quorbel::kEndBeatSeconds - 0.1);
        EXPECT_FALSE(shown(panel)) << "the last clear is seen first";
        EXPECT_EQ(engine().prefs().getInt("levelAt", 0), won ? 3 : 0) << "kept at once";
        seconds(0.2);
        EXPECT_TRUE(shown(panel));
    }
}

TEST_F(LevelGoal, TheLastLevelsPanelLeadsBackToThePicker) {
    openLevel("Level6", 7);
    quorbel::GameEvents::AddScores.raise(goal().goal);
    waitForTheEnd();
    ASSERT_TRUE(shown("LevelComplete"));
    EXPECT_FALSE(shown("LevelComplete/Panel/Next"));
    EXPECT_EQ(text("LevelComplete/Panel/Line"), "Every level is done!");
    click("LevelComplete/Panel/Levels");
    step();
    EXPECT_EQ(scene(), "LevelSelect");
}

TEST_F(LevelGoal, TheTopBarsNextButtonShowsOnlyWhenTheNextLevelIsOpen) {
    struct Case {
        const char* level;
        int levelAt; // 0: nothing stored
        bool shown;
    };
    const Case cases[] = {{"Level1", 0, false},
                          {"Level1", 3, true},
                          {"Level3", 4, false},
                          {"Level3", 6, true},
                          {"Level6", 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " with levelAt " + std::to_string(c.levelAt));
        openLevel(c.level, c.levelAt);
        EXPECT_EQ(shown("Canvas/TopBar/Next"), c.shown);
    }
}

TEST_F(LevelGoal, EveryLevelHasAGoalOfItsOwnThatGrows) {
    int previous = 0;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        openLevel("Level" + std::to_string(n));
        EXPECT_GT(goal().goal, previous);
        previous = goal().goal;
        EXPECT_EQ(text("Canvas/Goal"), "SCORE 0 / " + std::to_string(goal().goal));
        EXPECT_EQ(text("LevelFailed/Panel/Line"),
                  "Reach " + std::to_string(goal().goal) + " points to finish the level.")
            << "the try-again panel names the level's own goal";
    }
}

} // namespace
