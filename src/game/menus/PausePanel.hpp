#pragma once
// The puzzle's pause: the pause button and the back key open a panel over the board that
// resumes, starts a fresh run or goes home. Game time stands still while the panel is up.
// With the game-over popup up the back key goes home instead, as that popup's MENU does.
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace quorbel {

class PausePanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    /// While this object is shown the run is over and there is nothing to pause.
    engine::Ref<engine::SceneObject> gameOverPopup;

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void Pause();
    void Resume();
    /// A fresh run in the same scene.
    void Restart();
    /// To the main menu; the run stays saved for CONTINUE.
    void Home();

    [[nodiscard]] bool paused() const { return paused_; }

private:
    void leaveTo(const char* scene);

    bool paused_ = false;
};

} // namespace quorbel
