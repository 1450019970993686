#pragma once
// The tap mini-game's panels: pause on the back key, the tutorial, game over with the best
// score, the sound switch (saved as keys::kTapSound) and the restart that grants 25 coins.
//
// Time only stops where the player can start it again: the back key pauses only a screen
// with a pause panel (elsewhere it leads to backScene), and a scene left with time
// stopped, its panel going with it, leaves the next scene running.
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class MenuController : public engine::Component {
public:
    static inline bool gamePaused = false;

    engine::Ref<engine::SceneObject> pauseMenuUI;
    engine::Ref<engine::SceneObject> gameOverMenuUI;
    engine::Ref<engine::SceneObject> tutorialMenuUI;
    engine::Ref<engine::TextLabel> highScoreText;
    engine::Ref<engine::Toggle> soundToggle;
    std::int32_t balance = 0;
    /// Where the back key leads on a screen without a pause panel (the mini-game's home).
    std::string backScene;

    static MenuController* instance() { return instance_.get(); }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void resumeGame();
    void pauseGame();
    void showGameOver();
    void showTutorial();
    void closeTutorial();
    void restartGame();
    void goToHomeMenu();
    void playGame();
    void quitGame();

    void soundToggled(bool change);

private:
    static inline engine::Ref<MenuController> instance_;
};

} // namespace quorbel
