// The puzzle's pause as a player meets it: the pause button and the back key open the
// panel and stop game time, resume starts it again, start again begins a fresh run and
// home goes to the main menu; under the panel the board takes no drag.
#include <string>

#include <gtest/gtest.h>

#include "game/menus/PausePanel.hpp"
#include "support/puzzle_fixture.hpp"

namespace {

using testing_support::BasicPointer;
using testing_support::PuzzleFixture;

class Pause : public PuzzleFixture {
public:
    void click(const std::string& path) {
        BasicPointer<PuzzleFixture> pointer(*this);
        pointer.click(pointer.over(path));
    }
    void backKey() {
        engine().input().queueKey(engine::Key::Escape, true);
        step();
        engine().input().queueKey(engine::Key::Escape, false);
        step();
    }
    bool panelShown() { return object("PauseMenu").activeSelf(); }
    double gameTime() { return engine().time().time; }
    std::string score() {
        return object("Canvas/ScoreText").getComponent<engine::TextLabel>()->text();
    }
};

struct Way {
    const char* name;
    bool byKey; ///< the back key, else the panel's own buttons
};

class PauseWays : public Pause, public ::testing::WithParamInterface<Way> {};

TEST_P(PauseWays, OpensThePanelStopsTimeAndResumesWhereItWas) {
    EXPECT_FALSE(panelShown()) << "the panel is hidden when the puzzle opens";
    if (GetParam().byKey)
        backKey();
    else
        click("PauseControls/PauseButton");
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(engine().time().timeScale, 0);
    const double stoppedAt = gameTime();
    runner().runSeconds(2);
    EXPECT_EQ(gameTime(), stoppedAt) << "game time stands still under the panel";

    if (GetParam().byKey)
        backKey();
    else
        click("PauseMenu/Panel/ResumeButton");
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(engine().time().timeScale, 1);
    runner().runSeconds(1);
    EXPECT_GT(gameTime(), stoppedAt + 0.5);

    drop(0, 0, 0); // the run goes on where it was
    EXPECT_EQ(score(), "5");
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, PauseWays,
                         ::testing::Values(Way{"BackKey", true}, Way{"Buttons", false}),
                         [](const auto& p) { return std::string(p.param.name); });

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
    step();
    ASSERT_TRUE(object("Popup").activeSelf());
    backKey();
    step();
    EXPECT_EQ(engine().activeSceneName(), "MainMenu");
    EXPECT_EQ(engine().time().timeScale, 1);
}

} // namespace
