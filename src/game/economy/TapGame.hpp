#pragma once
// The tap mini-game: each press of A scores 5 with a tap sound and 15 ends the game.
// MenuController runs the panels (pause on the back key, tutorial, game over), the sound
// switch saved as "Sound" and the restart that grants 25 coins; playChung keeps the score
// and the best score; AudioController plays the clips, and music when the scene gives it
// one (the menus' music goes on otherwise), muted unless the switch is on. TapButton is the
// on-screen key: it presses A through the input layer.
#include <cstdint>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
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

class playChung : public engine::Component {
public:
    std::int32_t scoreValue = 0;
    engine::Ref<engine::TextLabel> scoreText;
    engine::Ref<engine::TextLabel> scoreText2;
    engine::Ref<engine::TextLabel> cacon2Text;
    std::int32_t playerScore = 0;
    std::int32_t cacoin = 0;

    [[nodiscard]] std::int32_t ScoreValue() const { return scoreValue; }
    [[nodiscard]] std::int32_t PlayerScore() const { return playerScore; }

    void onStart() override;
    void onUpdate() override;

private:
    /// The game is over: its sound, the stopped time and the panel happen once.
    bool over_ = false;
};

class AudioController : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::AudioClip> backgroundMusic;
    engine::Ref<engine::AudioClip> playerDies;
    engine::Ref<engine::AudioClip> collectStar;
    engine::Ref<engine::AudioClip> tapScreen;

    static AudioController* Instance() { return instance_.get(); }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void playBackgroundMusic();
    void playPlayerDiesClip();
    void playCollectStarClip();
    void playTapClip();

private:
    static inline engine::Ref<AudioController> instance_;
};

/// The on-screen A key.
class TapButton : public engine::Component {
public:
    void Tap();
};

} // namespace quorbel
