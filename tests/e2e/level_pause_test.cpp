// A level's pause as a player meets it: the pause button and the back key open the panel
// over the board and stop game time, so a level in progress is not lost at one press of
// the key; resume (or the key again) goes on where it was, start again plays the level
// afresh and LEVELS goes back to the picker, each with the clock running. With the level's
// own end panel up, the key goes back to the picker as that panel's LEVELS does.
#include <string>

#include <gtest/gtest.h>

#include "app/autoplayer.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/board/Grid.hpp"
#include "game/events/GameEvents.hpp"
#include "game/menus/LevelGoal.hpp"
#include "support/menu_fixture.hpp"
#include "support/pause_ways.hpp"

namespace {

using testing_support::MenuFixture;

class LevelPause : public MenuFixture {
protected:
    void SetUp() override {
        freshStart();
        open("Splash");
        open("Level2");
        step();
    }
    void backKey() { testing_support::pressBackKey(*this); }
    bool panelShown() { return testing_support::pausePanelShown(*this); }
    std::string goalText() { return component<engine::TextLabel>("Canvas/Goal").text(); }
    int occupied() {
        int n = 0;
        for (const auto& square : quorbel::app::findBoard(engine())->squares())
            n += square->getComponent<quorbel::GridSquare>()->SquareOccupied ? 1 : 0;
        return n;
    }
};

class LevelPauseWays : public LevelPause,
                       public ::testing::WithParamInterface<testing_support::PauseWay> {};

TEST_P(LevelPauseWays, StopsTimeKeepsTheLevelAndResumesWhereItWas) {
    ASSERT_FALSE(panelShown()) << "the panel is hidden when the level opens";
    ASSERT_TRUE(playAMove());
    const std::string goal = goalText();
    const int squares = occupied();
    ASSERT_GT(squares, 0);

    testing_support::pauseBy(*this, GetParam(), "Canvas/TopBar/Pause");
    EXPECT_EQ(scene(), "Level2") << "one press does not leave the level";
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(component<engine::TextLabel>("PauseMenu/Panel/LevelsButton/Label").text(), "LEVELS");
    const double stoppedAt = testing_support::expectClockStopped(*this);
    playAMove(); // under the panel the board takes no drag
    EXPECT_EQ(occupied(), squares);

    testing_support::resumeBy(*this, GetParam());
    testing_support::expectClockRunning(*this, stoppedAt);
    EXPECT_EQ(goalText(), goal) << "the level goes on where it was";
    ASSERT_TRUE(playAMove());
    EXPECT_NE(goalText(), goal);
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, LevelPauseWays, testing_support::kPauseWays,
                         testing_support::kPauseWayName);

TEST_F(LevelPause, APieceHeldWhenTheKeyPausesGoesBackAndItsReleasePlacesNothing) {
    quorbel::Grid* grid = quorbel::app::findBoard(engine());
    const auto drag = quorbel::app::planDrag(*grid);
    ASSERT_TRUE(drag);
    testing_support::BasicPointer<MenuFixture> pointer(*this);
    const auto path = quorbel::app::dragPath(*drag, 10);
    pointer.press(pointer.canvasPoint(drag->from));
    for (std::size_t i = 0; i < path.size() / 2; ++i)
        pointer.move(pointer.canvasPoint(path[i].at));
    const auto held = [&] {
        for (const auto& piece : grid->shapeStorage->shapeList)
            if (!piece->IsOnStartPosition()) return true;
        return false;
    };
    ASSERT_TRUE(held());

    backKey();
    ASSERT_TRUE(panelShown());
    EXPECT_FALSE(held()) << "the piece is back in the tray";
    for (std::size_t i = path.size() / 2; i < path.size(); ++i)
        pointer.move(pointer.canvasPoint(path[i].at));
    pointer.release(pointer.canvasPoint(drag->to));
    step();
    EXPECT_FALSE(held());
    EXPECT_EQ(occupied(), 0) << "nothing placed";
    EXPECT_EQ(goalText(), "SCORE 0 / 150") << "nothing scored";

    backKey();
    ASSERT_TRUE(playAMove());
    EXPECT_GT(occupied(), 0) << "the level plays on";
}

TEST_F(LevelPause, StartAgainPlaysTheLevelAfreshWithTheClockRunning) {
    ASSERT_TRUE(playAMove());
    ASSERT_NE(goalText(), "SCORE 0 / 150");
    click("Canvas/TopBar/Pause");
    click("PauseMenu/Panel/RestartButton");
    click("RunQuestion/Panel/ConfirmButton"); // the level's points may go
    step(2);
    EXPECT_EQ(scene(), "Level2");
    EXPECT_EQ(goalText(), "SCORE 0 / 150");
    EXPECT_EQ(occupied(), 0);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(engine().time().timeScale, 1);
    EXPECT_FALSE(engine().prefs().hasKey("levelAt")) << "nothing is unlocked";
}

TEST_F(LevelPause, LevelsGoesBackToThePickerWithTheClockRunning) {
    ASSERT_TRUE(playAMove());
    const int clicks = played("Click");
    click("Canvas/TopBar/Pause");
    click("PauseMenu/Panel/LevelsButton");
    step(2);
    EXPECT_EQ(scene(), "LevelSelect");
    EXPECT_EQ(engine().time().timeScale, 1);
    EXPECT_EQ(played("Click"), clicks + 2);
    EXPECT_FALSE(engine().prefs().hasKey("levelAt"));
    EXPECT_EQ(errors(), "");
}

TEST_F(LevelPause, WithTheLevelsEndPanelUpTheKeyGoesBackToThePicker) {
    struct Case {
        const char* name;
        const char* panel;
        int points; ///< the level's goal is 150
    };
    for (const Case c :
         {Case{"complete", "LevelComplete", 150}, Case{"failed", "LevelFailed", 20}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        quorbel::GameEvents::AddScores.raise(c.points);
        quorbel::GameEvents::GameOver.raise(false); // what the board says when nothing fits
        runner().runSeconds(quorbel::kEndBeatSeconds + 0.05);
        ASSERT_TRUE(object(c.panel).activeInHierarchy());
        backKey();
        EXPECT_EQ(scene(), "LevelSelect");
        EXPECT_EQ(engine().time().timeScale, 1);
    }
}

} // namespace
