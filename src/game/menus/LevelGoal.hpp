#pragma once
// The end of a level: the points of its moves add up towards `goal`, shown while playing.
// Reaching the goal marks the level finished with one to three stars (levels::starsFor) and opens
// the next level, however the player then leaves, and opens the level-complete panel (its next
// button goes to the next level; on the last level only the way back to the picker is offered);
// when no piece fits before the goal, the try-again panel opens. The level's next button in the top
// bar is shown only once the next level is open already. The panels' LEVELS button leads back to
// the picker. Either panel opens a short beat after the move that ended the level, so that its last
// clear is seen.
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/scoring/EndBeat.hpp"

namespace quorbel {

class LevelGoal : public engine::Component {
public:
    std::int32_t goal = 100;
    engine::Ref<engine::TextLabel> goalText; ///< "SCORE 40 / 100"
    engine::Ref<engine::SceneObject> completePanel;
    engine::Ref<engine::SceneObject> completeNext; ///< the panel's next button
    engine::Ref<engine::TextLabel> completeLine;   ///< what comes next, in words
    engine::Ref<engine::SceneObject> failPanel;
    engine::Ref<engine::SceneObject> topBarNext; ///< the top bar's next button

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    /// Plays the level again.
    void TryAgain();
    /// Back to the level picker.
    void BackToLevels();

    [[nodiscard]] std::int32_t score() const { return score_; }
    /// The goal was reached, or no piece fitted before it.
    [[nodiscard]] bool ended() const { return ended_; }

private:
    void OnAddScores(std::int32_t points);
    void OnGameOver(bool);
    void showScore();
    [[nodiscard]] bool isLastLevel() const;

    std::int32_t score_ = 0;
    std::int32_t moves_ = 0; // the moves that scored, one AddScores each
    bool ended_ = false;
    EndBeat beat_;
    engine::Ref<engine::SceneObject> endPanel_; // the panel the beat opens
};

} // namespace quorbel
