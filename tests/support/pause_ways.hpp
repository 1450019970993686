#pragma once
// What the pause tests of the puzzle and of the levels share: the two ways a player pauses
// and resumes (the back key, or the pause button and the panel's RESUME), the key pressed
// and let go as a finger does, and the panel and the clock a pause is seen by.
#include <string>

#include <gtest/gtest.h>

#include "support/game_harness.hpp"

namespace testing_support {

struct PauseWay {
    const char* name;
    bool byKey; ///< the back key, else the buttons
};

inline const auto kPauseWays =
    ::testing::Values(PauseWay{"BackKey", true}, PauseWay{"Buttons", false});
inline const auto kPauseWayName = [](const auto& p) { return std::string(p.param.name); };

/// The back key pressed in one frame and let go in the next.
inline void pressBackKey(GameHarness& game) {
    game.engine().input().queueKey(engine::Key::Escape, true);
    game.step();
    game.engine().input().queueKey(engine::Key::Escape, false);
    game.step();
}

inline bool pausePanelShown(GameHarness& game) {
    return game.object("PauseMenu").activeInHierarchy();
}

/// Pauses the way given: the key, or a click on the scene's pause button.
template <class Fixture>
void pauseBy(Fixture& game, const PauseWay& way, const std::string& pauseButton) {
    if (way.byKey)
        pressBackKey(game);
    else
        game.click(pauseButton);
}

/// Resumes the way given: the key again, or the panel's RESUME.
template <class Fixture> void resumeBy(Fixture& game, const PauseWay& way) {
    if (way.byKey)
        pressBackKey(game);
    else
        game.click("PauseMenu/Panel/ResumeButton");
}

/// With the panel up: the clock is stopped and two seconds pass without game time moving.
/// Returns the game time it stands at.
inline double expectClockStopped(GameHarness& game) {
    EXPECT_TRUE(pausePanelShown(game));
    EXPECT_EQ(game.engine().time().timeScale, 0);
    const double stoppedAt = game.engine().time().time;
    game.runner().runSeconds(2);
    EXPECT_EQ(game.engine().time().time, stoppedAt) << "game time stands still under the panel";
    return stoppedAt;
}

/// With the panel put away: the clock runs again from where it stood.
inline void expectClockRunning(GameHarness& game, double stoppedAt) {
    EXPECT_FALSE(pausePanelShown(game));
    EXPECT_EQ(game.engine().time().timeScale, 1);
    game.runner().runSeconds(1);
    EXPECT_GT(game.engine().time().time, stoppedAt + 0.5);
}

} // namespace testing_support
