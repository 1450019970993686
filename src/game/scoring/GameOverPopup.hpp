#pragma once
// The end-of-game popup: opens when no piece fits any more, and leaves the game through
// its exit button (to the main menu) or its replay button (a new run). It pays nothing;
// the score keeper's buttons do. It opens a short beat after the game ends, so that the
// last clear is seen. It must sit outside the popup it hides on start.
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "game/scoring/EndBeat.hpp"

namespace quorbel {

class GameOverPopup : public engine::Component {
public:
    engine::Ref<engine::SceneObject> gameOverPopup;
    engine::Ref<engine::SceneObject> loosePopup;
    engine::Ref<engine::SceneObject> newBestScorePopup;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    /// Between the end of the game and the popup's opening.
    [[nodiscard]] bool inTheBeat() const { return beat_.waiting(); }

    void ClickButtonExitPanelLoseGame();
    void ClickTryButtonAgain();

private:
    void OnGameOver(bool newBestScore);
    void open();

    EndBeat beat_;
};

} // namespace quorbel
