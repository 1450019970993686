#pragma once
// The settings panel's play switches, each saved as the player leaves it:
// - the lift: how far above the finger a held piece floats, the classic lift (high, the
//   default) or the close lift (about one and a half cells); the label names the lift in
//   use;
// - the vibration: a buzz on each placement and clear; the whole row is hidden where the
//   device cannot vibrate. Like the sound switches, its label names what the next press
//   sets ("OFF" while on) and its picture is lit while on.
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class PlaySettings : public engine::Component {
public:
    engine::Ref<engine::TextLabel> liftLabel;
    engine::Ref<engine::SceneObject> vibrationRow;
    engine::Ref<engine::TextLabel> vibrationLabel;
    engine::Ref<engine::Image> vibrationLook;

    void onStart() override;
    void ToggleLift();
    void ToggleVibration();

    static constexpr const char* kClassicLift = "CLASSIC";
    static constexpr const char* kCloseLift = "CLOSE";

private:
    void show();
};

} // namespace quorbel
