// The puzzle's pause as a player meets it: the pause button and the back key open the
// panel and stop game time, resume starts it again, start again begins a fresh run and
// home goes to the main menu; under the panel the board takes no drag.
#include <string>

#include <gtest/gtest.h>

#include "game/menus/PausePanel.hpp"
#include "support/pause_ways.hpp"
#include "support/puzzle_fixture.hpp"
#include "support/settled_labels.hpp"

namespace {

using testing_support::BasicPointer;
using testing_support::PuzzleFixture;

class Pause : public PuzzleFixture {
public:
    void click(const std::string& path) {
        BasicPointer<PuzzleFixture> pointer(*this);
        pointer.click(pointer.over(path));
    }
    void backKey() { testing_support::pressBackKey(*this); }
    bool panelShown() { return testing_support::pausePanelShown(*this); }
    std::string score() { return testing_support::settledText(*this, "Canvas/ScoreText"); }
};

class PauseWays : public Pause, public ::testing::WithParamInterface<testing_support::PauseWay> {};

TEST_P(PauseWays, OpensThePanelStopsTimeAndResumesWhereItWas) {
    EXPECT_FALSE(panelShown()) << "the panel is hidden when the puzzle opens";
    testing_support::pauseBy(*this, GetParam(), "PauseControls/PauseButton");
    ASSERT_TRUE(panelShown());
    const double stoppedAt = testing_support::expectClockStopped(*this);

    testing_support::resumeBy(*this, GetParam());
    testing_support::expectClockRunning(*this, stoppedAt);

    drop(0, 0, 0); // the run goes on where it was
    EXPECT_EQ(score(), "5");
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, PauseWays, testing_support::kPauseWays, testing_support::kPauseWayName);

TEST_F(Pause, UnderThePanelAPieceCannotBeDragged) {
    deal(0, "single");
    click("PauseControls/PauseButton");
    const engine::Vec3 before = piece(0).gameObject().localPosition();
    drop(0, 0, 0);
    EXPECT_EQ(piece(0).gameObject().localPosition(), before);
    EXPECT_FALSE(grid().square(0).SquareOccupied);
    EXPECT_EQ(score(), "0");
}

TEST_F(Pause, StartAgainBeginsAFreshRunWithTheClockRunning) {
    deal(0, "single");
    drop(0, 0, 0);
    ASSERT_EQ(score(), "5");
    click("PauseControls/PauseButton");
    click("PauseMenu/Panel/RestartButton");
    click("RunQuestion/Panel/ConfirmButton"); // the run of 5 points may go
    step(2);
    EXPECT_EQ(engine().activeSceneName(), "Game");
    EXPECT_EQ(score(), "0");
    EXPECT_FALSE(grid().square(0).SquareOccupied);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(engine().time().timeScale, 1);
}

TEST_F(Pause, HomeGoesToTheMainMenuWithTheClockRunning) {
    click("PauseControls/PauseButton");
    click("PauseMenu/Panel/HomeButton");
    step(2);
    EXPECT_EQ(engine().activeSceneName(), "MainMenu");
    EXPECT_EQ(engine().time().timeScale, 1);
    EXPECT_EQ(errors(), "");
}

TEST_F(Pause, TheBackKeyOverTheGameOverPopupGoesHome) {
    playARunOfTen();
    waitForTheEnd();
    ASSERT_TRUE(object("Popup").activeSelf());
    backKey();
    step();
    EXPECT_EQ(engine().activeSceneName(), "MainMenu");
    EXPECT_EQ(engine().time().timeScale, 1);
}

} // namespace
