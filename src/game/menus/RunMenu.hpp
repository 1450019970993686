#pragma once
// The main menu's way back into a saved run: with a run saved, CONTINUE shows beside
// PLAY, which makes room for it; without one the menu is as it always was. CONTINUE
// opens the puzzle on the saved run, PLAY a fresh one.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace quorbel {

class RunMenu : public engine::Component {
public:
    engine::Ref<engine::SceneObject> continueButton;
    engine::Ref<engine::SceneObject> playButton;
    /// PLAY's place and size while CONTINUE shows.
    engine::Vec2 playPosition{};
    engine::Vec2 playSize{};

    void onStart() override;
    void Continue();
    /// The settings panel's HOW TO PLAY: the puzzle again with its first-run hint, on the
    /// saved run when there is one.
    void HowToPlay();
};

} // namespace quorbel
