// The settings panel's switches as a player meets them: the sound and music switches and
// the piece's lift are kept across a restart, each switch shows its state at a glance, and
// the vibration switch shows only where the device can vibrate and then buzzes the moves.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/services/vibration.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/audio/BGScript.hpp"
#include "game/audio/MoveFeedback.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/board/Shape.hpp"
#include "game/keys/stored_keys.hpp"
#include "platform/headless/headless_vibrator.hpp"
#include "support/menu_fixture.hpp"
#include "support/named_case.hpp"

namespace {

using testing_support::BasicPointer;
using testing_support::MenuFixture;
namespace keys = quorbel::keys;

class PlaySettings : public MenuFixture {
protected:
    /// The main menu with its settings panel slid in, as after a start of the game.
    void openSettings() {
        open("Splash");
        open("MainMenu");
        click("Canvas/Settings");
        seconds(1);
    }
    std::string text(const std::string& path) { return component<engine::TextLabel>(path).text(); }
    engine::Color tint(const std::string& path) { return component<engine::Image>(path).tint(); }
    bool musicPlaying() { return quorbel::BGScript::BgInstance->Audio->isPlaying(); }
    engine::HeadlessVibrator& vibrator() {
        return *engine::headlessVibrator(engine().system<engine::Vibration>());
    }
};

TEST_F(PlaySettings, TheSoundAndMusicSwitchesAreKeptAcrossARestart) {
    freshStart();
    openSettings();
    EXPECT_EQ(text("Canvas/Panel/SoundSwitch/Label"), "OFF") << "the words name the next press";
    EXPECT_EQ(text("Canvas/Panel/MusicSwitch/Label"), "OFF");
    EXPECT_EQ(tint("Canvas/Panel/SoundSwitch"), quorbel::SoundManager::kLit);
    EXPECT_EQ(tint("Canvas/Panel/MusicSwitch"), quorbel::SoundManager::kLit);
    EXPECT_TRUE(musicPlaying());

    click("Canvas/Panel/SoundSwitch");
    click("Canvas/Panel/MusicSwitch");
    EXPECT_EQ(tint("Canvas/Panel/SoundSwitch"), quorbel::SoundManager::kUnlit);
    EXPECT_EQ(tint("Canvas/Panel/MusicSwitch"), quorbel::SoundManager::kUnlit);
    EXPECT_EQ(engine().prefs().getInt(keys::kSoundOn, -1), 0);
    EXPECT_EQ(engine().prefs().getInt(keys::kMusicOn, -1), 0);

    restart();
    openSettings();
    EXPECT_FALSE(quorbel::SfxManager::sfxInstance->musicToggle) << "effects stay off";
    EXPECT_FALSE(musicPlaying()) << "the music stays off";
    EXPECT_EQ(text("Canvas/Panel/SoundSwitch/Label"), "ON");
    EXPECT_EQ(text("Canvas/Panel/MusicSwitch/Label"), "ON");
    EXPECT_EQ(tint("Canvas/Panel/SoundSwitch"), quorbel::SoundManager::kUnlit);
    EXPECT_EQ(tint("Canvas/Panel/MusicSwitch"), quorbel::SoundManager::kUnlit);
    const int clicks = played("Click");
    click("Canvas/Panel/Close");
    EXPECT_EQ(played("Click"), clicks) << "no effect is heard";

    click("Canvas/Settings");
    seconds(1);
    click("Canvas/Panel/SoundSwitch");
    click("Canvas/Panel/MusicSwitch");
    restart();
    openSettings();
    EXPECT_TRUE(quorbel::SfxManager::sfxInstance->musicToggle);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(text("Canvas/Panel/SoundSwitch/Label"), "OFF");
}

struct Lift {
    bool close;
    float aboveTheFinger; ///< canvas units
};
using LiftCase = testing_support::NamedCase<Lift>;

class LiftSetting : public PlaySettings, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftSetting, IsSavedAndHoldsThePieceThatFarAboveTheFinger) {
    freshStart();
    openSettings();
    EXPECT_EQ(text("Canvas/Panel/LiftSwitch/Label"), "CLASSIC") << "the classic lift by default";
    if (GetParam().value.close) click("Canvas/Panel/LiftSwitch");
    restart();
    openSettings();
    EXPECT_EQ(text("Canvas/Panel/LiftSwitch/Label"), GetParam().value.close ? "CLOSE" : "CLASSIC");

    open("Game");
    BasicPointer<MenuFixture> pointer(*this);
    const engine::Vec2 finger{0, -300};
    pointer.press(pointer.over("Canvas/TrayPlace2"));
    step();
    pointer.move(pointer.canvasPoint({0, -500}));
    step();
    pointer.move(pointer.canvasPoint(finger));
    step();
    const engine::Vec3 held = object("Canvas/Shape2").localPosition();
    EXPECT_NEAR(held.x, finger.x, 0.5f);
    EXPECT_NEAR(held.y - finger.y, GetParam().value.aboveTheFinger, 0.5f);
    pointer.release(pointer.canvasPoint(finger));
    step();
}

INSTANTIATE_TEST_SUITE_P(, LiftSetting,
                         ::testing::Values(LiftCase{"Classic", {false, 700}},
                                           LiftCase{"Close", {true, 1.5f * 104}}),
                         testing_support::kCaseName);

TEST_F(PlaySettings, WhereNothingCanVibrateTheVibrationSwitchIsNotShown) {
    freshStart();
    openSettings();
    EXPECT_FALSE(object("Canvas/Panel/Vibration").activeSelf());
}

TEST_F(PlaySettings, TheVibrationSwitchIsKeptAndSilencesTheMoves) {
    freshStart();
    vibrator().able = true;
    openSettings();
    ASSERT_TRUE(object("Canvas/Panel/Vibration").activeSelf());
    EXPECT_EQ(text("Canvas/Panel/Vibration/VibrationSwitch/Label"), "OFF");
    EXPECT_EQ(tint("Canvas/Panel/Vibration/VibrationSwitch"), quorbel::SoundManager::kLit);

    open("Game");
    ASSERT_TRUE(playAMove());
    ASSERT_EQ(vibrator().pulses.size(), 1u);
    EXPECT_EQ(vibrator().pulses.back(), quorbel::kPlacementBuzzMs);

    openSettings();
    click("Canvas/Panel/Vibration/VibrationSwitch");
    EXPECT_EQ(text("Canvas/Panel/Vibration/VibrationSwitch/Label"), "ON");
    EXPECT_EQ(tint("Canvas/Panel/Vibration/VibrationSwitch"), quorbel::SoundManager::kUnlit);
    restart();
    vibrator().able = true;
    openSettings();
    EXPECT_EQ(text("Canvas/Panel/Vibration/VibrationSwitch/Label"), "ON") << "kept";
    open("Game");
    ASSERT_TRUE(playAMove());
    EXPECT_TRUE(vibrator().pulses.empty()) << "switched off, nothing buzzes";
}

} // namespace
