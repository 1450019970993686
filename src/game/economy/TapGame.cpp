#include "game/economy/TapGame.hpp"

#include <string>

#include "engine/core/input.hpp"
#include "engine/engine.hpp"

namespace quorbel {

namespace {

void show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->setActive(shown);
}
void setText(const engine::Ref<engine::TextLabel>& label, std::int32_t value) {
    if (engine::TextLabel* l = label.get()) l->text = std::to_string(value);
}
const char* boolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

void MenuController::onCreate() {
    if (!instance_) instance_ = this;
}

void MenuController::onStart() {
    engine::Preferences& prefs = engine().prefs();
    cacoin = prefs.getInt("ScoreCa", 0);
    engine::Toggle* toggle = soundToggle.get();
    if (!toggle) return;
    toggle->onValueChanged.subscribe<&MenuController::ToggleValueChanged>(*this);
    if (!prefs.hasKey("Sound"))
        prefs.setString("Sound", boolText(toggle->isOn()));
    else if (prefs.getString("Sound") != "True")
        toggle->setIsOn(false);
}

void MenuController::ToggleValueChanged(bool) {
    if (engine::Toggle* toggle = soundToggle.get())
        engine().prefs().setString("Sound", boolText(toggle->isOn()));
}

void MenuController::onUpdate() {
    const engine::Input& input = engine().input();
    if (input.getKeyDown(engine::Key::Escape)) {
        if (isGamePaused)
            ResumeGame();
        else
            PauseGame();
    }
    if (input.getKeyDown(engine::Key::B)) engine().prefs().setInt("Score", 0);
}

void MenuController::PauseGame() {
    show(pauseMenuUI, true);
    engine().time().timeScale = 0;
    isGamePaused = true;
}

void MenuController::ResumeGame() {
    show(pauseMenuUI, false);
    engine().time().timeScale = 1;
    isGamePaused = false;
}

void MenuController::GameOverDisplay() {
    show(gameOverMenuUI, true);
    engine::Preferences& prefs = engine().prefs();
    if (!prefs.hasKey("Score"))
        prefs.setInt("Score", 0);
    else
        setText(highScoreText, prefs.getInt("Score", 0));
}

void MenuController::DisplayTutorial() {
    show(tutorialMenuUI, true);
}
void MenuController::CloseTutorial() {
    show(tutorialMenuUI, false);
}

void MenuController::ResetGame() {
    engine::Preferences& prefs = engine().prefs();
    // Coins earned elsewhere since the start are kept: the grant goes on the stored balance.
    cacoin = prefs.getInt("ScoreCa", 0) + 25;
    prefs.setInt("ScoreCa", cacoin);
    prefs.deleteKey("LevelSwitch");
    prefs.deleteKey("LevelNumber");
    engine().loadScene(engine().activeSceneBuildIndex());
    engine().time().timeScale = 1;
    isGamePaused = false;
}

void MenuController::GoToHomeMenu() {
    engine().loadScene("BeginScene");
    engine().time().timeScale = 1;
    isGamePaused = false;
}

void MenuController::PlayGame() {
    engine().loadScene("PlayScene");
}
void MenuController::QuitGame() {
    engine().quit();
}

void playChung::onStart() {
    cacoin = engine().prefs().getInt("ScoreCa", 0);
}

void playChung::onUpdate() {
    if (engine().input().getKeyDown(engine::Key::A)) {
        if (AudioController* audio = AudioController::Instance()) audio->playTapClip();
        scoreValue += 5;
    }
    if (scoreValue >= 15) {
        if (over_) return;
        over_ = true;
        if (AudioController* audio = AudioController::Instance()) audio->playPlayerDiesClip();
        engine().time().timeScale = 0;
        if (MenuController* menu = MenuController::Instance()) menu->GameOverDisplay();
        return;
    }
    engine::Preferences& prefs = engine().prefs();
    playerScore = scoreValue;
    setText(scoreText, playerScore);
    setText(scoreText2, playerScore);
    // The wallet is read, not overwritten: coins earned or spent beside the game stay.
    cacoin = prefs.getInt("ScoreCa", 0);
    setText(cacon2Text, cacoin);
    if (!prefs.hasKey("Score"))
        prefs.setInt("Score", 0);
    else if (playerScore >= prefs.getInt("Score", 0))
        prefs.setInt("Score", playerScore);
}

void AudioController::onCreate() {
    if (!instance_) instance_ = this;
}

void AudioController::onStart() {
    source = gameObject().getComponent<engine::AudioSource>();
    playBackgroundMusic();
}

void AudioController::onUpdate() {
    if (engine::AudioSource* s = source.get())
        s->setMute(engine().prefs().getString("Sound") != "True");
}

void AudioController::playBackgroundMusic() {
    if (engine::AudioSource* s = source.get()) {
        s->clip = backgroundMusic;
        s->Play();
    }
}

void AudioController::playPlayerDiesClip() {
    if (engine::AudioSource* s = source.get()) s->PlayOneShot(playerDies);
}
void AudioController::playCollectStarClip() {
    if (engine::AudioSource* s = source.get()) s->PlayOneShot(collectStar);
}
void AudioController::playTapClip() {
    if (engine::AudioSource* s = source.get()) s->PlayOneShot(tapScreen);
}

void TapButton::Tap() {
    engine().input().queueKey(engine::Key::A, true);
    engine().input().queueKey(engine::Key::A, false);
}

} // namespace quorbel
