#pragma once
// The tap mini-game's panels: pause on the back key, the tutorial, game over with the best
// score, the sound switch (saved as keys::kTapSound) and the restart that grants 25 coins.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class MenuController : public engine::Component {
public:
    static inline bool isGamePaused = false;

    engine::Ref<engine::SceneObject> pauseMenuUI;
    engine::Ref<engine::SceneObject> gameOverMenuUI;
    engine::Ref<engine::SceneObject> tutorialMenuUI;
    engine::Ref<engine::TextLabel> highScoreText;
    engine::Ref<engine::Toggle> soundToggle;
    std::int32_t cacoin = 0;

    static MenuController* Instance() { return instance_.get(); }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void ResumeGame();
    void PauseGame();
    void GameOverDisplay();
    void DisplayTutorial();
    void CloseTutorial();
    void ResetGame();
    void GoToHomeMenu();
    void PlayGame();
    void QuitGame();

    void ToggleValueChanged(bool change);

private:
    static inline engine::Ref<MenuController> instance_;
};

} // namespace quorbel
