#pragma once
// A run's pause, in the puzzle and in the levels: the pause button and the back key open a
// panel over the board that resumes, starts the run again or leaves it, and the back key
// on the open panel resumes. Game time stands still while the panel is up, and a piece
// held as it opens goes back to the tray unplaced. With one of the run's end panels up
// (the game-over popup, a level's complete or try-again panel) the back key leaves at
// once instead, as those panels' own way out does. START AGAIN asks first when the run
// has points to lose (`restartQuestion`), and the back key then puts the question away.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "game/menus/DailyRun.hpp"
#include "game/menus/LevelGoal.hpp"
#include "game/menus/RunQuestion.hpp"
#include "game/scoring/Scores.hpp"

namespace quorbel {

class PausePanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    /// While one of these is shown the run is over and there is nothing to pause.
    std::vector<engine::Ref<engine::SceneObject>> endPanels;
    /// Where leaving the run leads: the main menu from the puzzle, the picker from a level.
    std::string homeScene = "MainMenu";
    /// Asked before START AGAIN throws a run of some points away.
    engine::Ref<RunQuestion> restartQuestion;
    /// Where the run's points are: the puzzle's score keeper, a level's goal, or the daily run.
    engine::Ref<Scores> scores;
    engine::Ref<LevelGoal> levelGoal;
    engine::Ref<DailyRun> dailyRun;

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void Pause();
    void Resume();
    /// A fresh run in the same scene, once the player confirms when the run has points.
    void Restart();
    /// A fresh run in the same scene at once: the question's confirm.
    void RestartNow();
    /// To `homeScene`; a puzzle run stays saved for CONTINUE.
    void Home();

    [[nodiscard]] bool paused() const { return paused_; }

private:
    [[nodiscard]] bool runIsOver() const;
    [[nodiscard]] std::int32_t runPoints() const;
    /// The clock runs again for the scene that comes next.
    void leaving();

    bool paused_ = false;
};

} // namespace quorbel
