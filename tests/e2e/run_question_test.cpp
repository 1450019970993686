// A run is never thrown away without asking: PLAY in the main menu while a run is saved,
// and START AGAIN on the pause panel of the puzzle and of a level, put a question that
// names the points that would be lost. Its cancel button and the back key keep the run;
// its confirm throws it away. A run of no points is not asked about.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_graphics.hpp"
#include "game/keys/stored_keys.hpp"
#include "support/greedy_move.hpp"
#include "support/named_case.hpp"
#include "support/pause_ways.hpp"
#include "support/puzzle_fixture.hpp"
#include "support/settled_labels.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::BasicPointer;
using testing_support::PuzzleFixture;

/// How a player answers the question.
enum class Answer { Cancel, BackKey, Confirm };
using AnswerCase = testing_support::NamedCase<Answer>;

const auto kAnswers =
    ::testing::Values(AnswerCase{"Cancel", Answer::Cancel}, AnswerCase{"BackKey", Answer::BackKey},
                      AnswerCase{"Confirm", Answer::Confirm});

class RunQuestion : public PuzzleFixture {
public:
    void click(const std::string& path) {
        BasicPointer<PuzzleFixture> pointer(*this);
        pointer.click(pointer.over(path));
    }
    void open(const std::string& scene) {
        ASSERT_TRUE(load(scene)) << errors();
        step();
    }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    bool asking() { return shown("RunQuestion"); }
    std::string text(const std::string& path) {
        return object(path).getComponent<engine::TextLabel>()->text();
    }
    std::string score() { return testing_support::settledText(*this, "Canvas/ScoreText"); }
    bool runSaved() { return fs::exists(dataDir() / std::string(quorbel::keys::kRunFile)); }
    /// Two single cells on the board: a run of 10 points.
    void playTen() {
        deal(0, "single");
        deal(1, "single");
        drop(0, 0, 0);
        drop(1, 0, 2);
        ASSERT_EQ(score(), "10");
    }
    void answer(Answer a) {
        switch (a) {
        case Answer::Cancel:
            click("RunQuestion/Panel/CancelButton");
            break;
        case Answer::BackKey:
            testing_support::pressBackKey(*this);
            break;
        case Answer::Confirm:
            click("RunQuestion/Panel/ConfirmButton");
            break;
        }
        step(2);
    }
};

class PlayQuestion : public RunQuestion, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PlayQuestion, PlayWithARunSavedAsksAndOnlyTheConfirmThrowsTheRunAway) {
    playTen();
    open("MainMenu");
    EXPECT_FALSE(asking());
    click("Canvas/Buttons/Play");
    step(2);
    EXPECT_EQ(engine().activeSceneName(), "MainMenu") << "PLAY asks first";
    ASSERT_TRUE(asking());
    EXPECT_EQ(text("RunQuestion/Panel/Title"), "START A NEW GAME?");
    EXPECT_EQ(text("RunQuestion/Panel/RunPoints"), "Your run of 10 points");
    EXPECT_EQ(text("RunQuestion/Panel/Lost"), "will be lost.");
    EXPECT_TRUE(runSaved());

    answer(GetParam().value);
    if (GetParam().value == Answer::Confirm) {
        ASSERT_EQ(engine().activeSceneName(), "Game");
        EXPECT_EQ(score(), "0");
        EXPECT_EQ(grid().occupiedMask().count(), 0);
        EXPECT_FALSE(runSaved()) << "the run is gone";
        return;
    }
    EXPECT_EQ(engine().activeSceneName(), "MainMenu");
    EXPECT_FALSE(asking());
    EXPECT_FALSE(shown("LeaveDialog")) << "the back key put the question away, no more";
    EXPECT_TRUE(runSaved());
    click("Canvas/Buttons/Continue");
    step(2);
    ASSERT_EQ(engine().activeSceneName(), "Game");
    EXPECT_EQ(score(), "10") << "the run is kept";
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, PlayQuestion, kAnswers, testing_support::kCaseName);

TEST_F(RunQuestion, PlayWithNoRunSavedStartsAtOnce) {
    open("MainMenu");
    click("Canvas/Buttons/Play");
    step(2);
    EXPECT_EQ(engine().activeSceneName(), "Game");
}

class StartAgainQuestion : public RunQuestion, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StartAgainQuestion, StartAgainWithPointsAsksAndOnlyTheConfirmThrowsTheRunAway) {
    playTen();
    click("PauseControls/PauseButton");
    click("PauseMenu/Panel/RestartButton");
    step();
    ASSERT_TRUE(asking());
    EXPECT_EQ(text("RunQuestion/Panel/Title"), "START AGAIN?");
    EXPECT_EQ(text("RunQuestion/Panel/RunPoints"), "Your run of 10 points");
    EXPECT_TRUE(testing_support::pausePanelShown(*this));

    answer(GetParam().value);
    EXPECT_FALSE(asking());
    if (GetParam().value == Answer::Confirm) {
        EXPECT_EQ(score(), "0");
        EXPECT_EQ(grid().occupiedMask().count(), 0);
        EXPECT_FALSE(testing_support::pausePanelShown(*this));
        EXPECT_EQ(engine().time().timeScale, 1);
        EXPECT_FALSE(runSaved());
        return;
    }
    EXPECT_TRUE(testing_support::pausePanelShown(*this)) << "still paused, the run kept";
    EXPECT_EQ(engine().time().timeScale, 0);
    EXPECT_EQ(score(), "10");
    EXPECT_TRUE(runSaved());
    click("PauseMenu/Panel/ResumeButton");
    const auto fit = firstFit(); // the third piece plays on from where the run stood
    ASSERT_TRUE(fit);
    drop(fit->piece, fit->row, fit->col);
    EXPECT_GT(std::stoi(score()), 10);
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, StartAgainQuestion, kAnswers, testing_support::kCaseName);

TEST_F(RunQuestion, StartAgainWithNoPointsStartsAtOnce) {
    click("PauseControls/PauseButton");
    click("PauseMenu/Panel/RestartButton");
    EXPECT_FALSE(asking());
    step(2);
    EXPECT_EQ(engine().activeSceneName(), "Game");
    EXPECT_FALSE(testing_support::pausePanelShown(*this)) << "a fresh run, running";
    EXPECT_EQ(engine().time().timeScale, 1);
}

TEST_F(RunQuestion, ALevelsStartAgainAsksForItsPointsToo) {
    open("Level2");
    step();
    ASSERT_TRUE(testing_support::playGreedyMove(*this));
    const std::string goal = text("Canvas/Goal");
    ASSERT_NE(goal, "SCORE 0 / 150");

    click("Canvas/TopBar/Pause");
    click("PauseMenu/Panel/RestartButton");
    ASSERT_TRUE(asking());
    const std::string points = goal.substr(6, goal.find(' ', 6) - 6);
    EXPECT_EQ(text("RunQuestion/Panel/RunPoints"), "Your run of " + points + " points");
    answer(Answer::BackKey);
    EXPECT_FALSE(asking());
    EXPECT_EQ(text("Canvas/Goal"), goal) << "the level is kept";

    click("PauseMenu/Panel/RestartButton");
    answer(Answer::Confirm);
    EXPECT_EQ(engine().activeSceneName(), "Level2");
    EXPECT_EQ(text("Canvas/Goal"), "SCORE 0 / 150");
}

} // namespace
