#pragma once
// A short message that tells the player why a tap did nothing (not enough coins for a
// decoration, a level still locked): show() shows `message` for `seconds` of game time;
// a new show() starts the time again. The component sits on an object that stays shown;
// `message` is its hidden child.
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace quorbel {

class Notice : public engine::Component {
public:
    engine::Ref<engine::SceneObject> message;
    float seconds = 2;

    void onStart() override { hide(); }
    void show();
    void hide();
};

} // namespace quorbel
