#pragma once
// The main menu: its entrance (the settings button, the title and the three link buttons
// slide to their places), the sliding settings panel and the buttons that leave for the
// game, the shop and back to the menu. Every press plays the click.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene_object.hpp"

namespace quorbel {

class ButtonSetting : public engine::Component {
public:
    // Objects with a UI rect; their anchored positions are tweened.
    engine::Ref<engine::SceneObject> PanelSetting;
    engine::Ref<engine::SceneObject> BSetting;
    engine::Ref<engine::SceneObject> TitleB;
    engine::Ref<engine::SceneObject> RateButton;
    engine::Ref<engine::SceneObject> MoreButton;
    engine::Ref<engine::SceneObject> FeedbackButton;

    void onStart() override;

    void ClickButtonPlay();
    void ClickButtonBack();
    void ShopButon();
    void ClickButtonSetting();
    void ClickButtonExit();

private:
    void slide(const engine::Ref<engine::SceneObject>& target, engine::Vec2 to, double seconds);
};

} // namespace quorbel
