// The tap mini-game as a player plays it: taps on the on-screen button, the back key,
// the restart that grants coins and the sound switch, in the real scenes, headless.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/input.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/minigame/MenuController.hpp"
#include "game/minigame/playChung.hpp"
#include "support/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;

class TapGame : public MenuFixture {
protected:
    void SetUp() override { quorbel::MenuController::gamePaused = false; }
    void play(int coins = 0) {
        freshStart();
        engine().prefs().setInt("ScoreCa", coins);
        open("PlayScene");
    }
    void tap() {
        click("Canvas/Tap");
        step();
    }
    void press(engine::Key key) {
        engine().input().queueKey(key, true);
        engine().input().queueKey(key, false);
        step();
    }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    quorbel::playChung& game() { return component<quorbel::playChung>("Score"); }
    std::string text(const std::string& path) { return component<engine::TextLabel>(path).text(); }
};

TEST_F(TapGame, ThreeTapsEndTheGameOnceWithTheScoreReachedAsTheBest) {
    play(40);
    for (int taps = 1; taps <= 2; ++taps) {
        tap();
        EXPECT_EQ(game().score(), 5 * taps);
        EXPECT_EQ(text("Canvas/Score"), std::to_string(5 * taps));
        EXPECT_FALSE(shown("Canvas/GameOver"));
    }
    EXPECT_EQ(text("Canvas/Coins/Amount"), "40");
    tap();
    step(5);
    EXPECT_EQ(game().score(), 15);
    EXPECT_EQ(played("scoreAdd"), 3);
    EXPECT_EQ(played("panelLoseGame"), 1) << "the game ends once";
    EXPECT_EQ(engine().time().timeScale, 0);
    EXPECT_TRUE(shown("Canvas/GameOver"));
    EXPECT_EQ(engine().prefs().getInt("Score", -1), 15);
    EXPECT_EQ(text("Canvas/GameOver/Panel/Best"), "15");
    EXPECT_EQ(text("Canvas/GameOver/Panel/Final"), "15") << "the score reached";
    EXPECT_EQ(text("Canvas/Score"), "15");
    EXPECT_EQ(errors(), "");
}

// Two games from the mini-game's home screen, each played to its end: the best score
// on the game-over panel is the score both reached.
TEST_F(TapGame, TwoGamesThatReachFifteenShowABestOfFifteen) {
    freshStart();
    open("BeginScene");
    click("Canvas/Play");
    step(2);
    ASSERT_EQ(scene(), "PlayScene");
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        for (int taps = 0; taps < 3; ++taps)
            tap();
        step(3);
        ASSERT_TRUE(shown("Canvas/GameOver"));
        EXPECT_EQ(text("Canvas/GameOver/Panel/Final"), "15");
        EXPECT_EQ(text("Canvas/GameOver/Panel/Best"), "15");
        EXPECT_EQ(engine().prefs().getInt("Score", -1), 15);
        click("Canvas/GameOver/Panel/Restart");
        step(2);
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(TapGame, TheBackKeyPausesAndResumes) {
    play();
    for (const bool paused : {true, false, true}) {
        press(engine::Key::Escape);
        EXPECT_EQ(shown("Canvas/PausePanel"), paused);
        EXPECT_EQ(quorbel::MenuController::gamePaused, paused);
        EXPECT_EQ(engine().time().timeScale, paused ? 0 : 1);
    }
    click("Canvas/PausePanel/Panel/Resume");
    step();
    EXPECT_FALSE(shown("Canvas/PausePanel"));
    EXPECT_EQ(engine().time().timeScale, 1);
}

TEST_F(TapGame, TheRestartGrantsTwentyFiveCoinsAndStartsAgain) {
    play(100);
    for (int i = 0; i < 3; ++i)
        tap();
    ASSERT_TRUE(shown("Canvas/GameOver"));
    engine().prefs().setInt("ScoreCa", 300); // earned elsewhere meanwhile
    click("Canvas/GameOver/Panel/Restart");
    step(2);
    EXPECT_EQ(scene(), "PlayScene");
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 325);
    EXPECT_EQ(game().score(), 0);
    EXPECT_FALSE(shown("Canvas/GameOver"));
    EXPECT_EQ(engine().time().timeScale, 1);
    EXPECT_EQ(text("Canvas/Coins/Amount"), "325");
}

TEST_F(TapGame, CoinsChangedDuringAPlayAreNotOverwritten) {
    play(100);
    tap();
    // Writing back the balance the scene opened with would turn this into 100 again.
    engine().prefs().setInt("ScoreCa", 180);
    step(3);
    EXPECT_EQ(engine().prefs().getInt("ScoreCa"), 180);
    EXPECT_EQ(text("Canvas/Coins/Amount"), "180");
}

TEST_F(TapGame, EachSoundSwitchShowsOnAndOff) {
    const char* const switches[][2] = {{"BeginScene", "Canvas/Sound"},
                                       {"PlayScene", "Canvas/PausePanel/Panel/Sound"}};
    for (const auto& [sceneName, path] : switches) {
        SCOPED_TRACE(sceneName);
        freshStart();
        open(sceneName);
        if (std::string(sceneName) == "PlayScene") {
            object("Canvas/PausePanel").setActive(true); // as the back key opens it
            step();
        }
        const std::string on = std::string(path) + "/Icon", off = std::string(path) + "/IconOff";
        for (const bool isOn : {true, false, true}) {
            EXPECT_EQ(component<engine::Toggle>(path).isOn(), isOn);
            EXPECT_EQ(object(on).activeInHierarchy(), isOn);
            EXPECT_EQ(object(off).activeInHierarchy(), !isOn);
            EXPECT_NE(component<engine::Image>(on).sprite(),
                      component<engine::Image>(off).sprite());
            click(path);
            step();
        }
    }
}

TEST_F(TapGame, TheSoundSwitchIsSavedAndMutesTheGame) {
    freshStart();
    open("BeginScene");
    step();
    EXPECT_EQ(engine().prefs().getString("Sound"), "True") << "from the switch on first launch";
    EXPECT_FALSE(component<engine::AudioSource>("Audio").isMuted());
    click("Canvas/Sound");
    step();
    EXPECT_EQ(engine().prefs().getString("Sound"), "False");
    EXPECT_TRUE(component<engine::AudioSource>("Audio").isMuted());

    // The switch is not clicked again after this, so the muted state below has to come from the
    // saved preference.
    restart();
    open("PlayScene");
    step();
    EXPECT_FALSE(component<engine::Toggle>("Canvas/PausePanel/Panel/Sound").isOn());
    EXPECT_EQ(engine().prefs().getString("Sound"), "False");
    EXPECT_TRUE(component<engine::AudioSource>("Audio").isMuted());
    press(engine::Key::B);
    // The default of -1 tells a stored zero from a missing entry.
    EXPECT_EQ(engine().prefs().getInt("Score", -1), 0);
}

} // namespace
