#pragma once
// The main menu's way back into a saved run: with a run saved, CONTINUE shows beside
// PLAY, which makes room for it; without one the menu is as it always was. CONTINUE
// opens the puzzle on the saved run, PLAY a fresh one: with a run of some points saved,
// only once the player confirms it may go (`question`).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"
#include "game/menus/ButtonSetting.hpp"
#include "game/menus/RunQuestion.hpp"

namespace quorbel {

class RunMenu : public engine::Component {
public:
    engine::Ref<engine::SceneObject> continueButton;
    engine::Ref<engine::SceneObject> playButton;
    /// PLAY's place and size while CONTINUE shows.
    engine::Vec2 playPosition{};
    engine::Vec2 playSize{};
    /// Asked before PLAY throws a saved run away.
    engine::Ref<RunQuestion> question;
    /// Where the fresh play is (ButtonSetting::ClickButtonPlay); the question's confirm
    /// goes there too.
    engine::Ref<ButtonSetting> navigation;

    void onStart() override;
    void Play();
    void Continue();
    /// The settings panel's HOW TO PLAY: the puzzle again with its first-run hint, on the
    /// saved run when there is one.
    void HowToPlay();
};

} // namespace quorbel
