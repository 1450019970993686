#pragma once
// The main menu's back key: it puts away the question before a saved run is thrown away
// when that is up, closes the settings panel when that is in, and otherwise asks whether
// to leave the game. The question's LEAVE ends the game, STAY (or the back
// key again) puts it away.
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "game/menus/ButtonSetting.hpp"
#include "game/menus/RunQuestion.hpp"

namespace quorbel {

class LeaveGame : public engine::Component {
public:
    engine::Ref<engine::SceneObject> dialog;
    engine::Ref<ButtonSetting> settings;
    /// The sliding settings panel; it is in while it stands left of this x.
    engine::Ref<engine::SceneObject> settingsPanel;
    float settingsOutX = 1500;
    /// PLAY's question while a run is saved.
    engine::Ref<RunQuestion> runQuestion;

    void onStart() override;
    void onUpdate() override;

    void Ask();
    void Leave();
    void Stay();

private:
    [[nodiscard]] bool settingsIn() const;
};

} // namespace quorbel
