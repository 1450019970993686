#pragma once
// The puzzle's first-run hint: until a player has dragged a piece while it showed
// (keys::kHintSeen), an animated hand shows the drag from the tray to the board over a
// line of text. The first drag puts it away for good; the settings panel's HOW TO PLAY
// asks for it again.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"
#include "game/board/ShapeStorage.hpp"

namespace quorbel {

class FirstRunHint : public engine::Component {
public:
    /// Shown while the hint is up; holds the hand.
    engine::Ref<engine::SceneObject> hint;
    engine::Ref<engine::SceneObject> hand;
    engine::Ref<ShapeStorage> shapeStorage;
    /// The hand's way, in its parent's units, and how long one pass takes.
    engine::Vec2 from{0, -760};
    engine::Vec2 to{0, -40};
    double seconds = 1.4;

    void onStart() override;
    void onUpdate() override;

    [[nodiscard]] bool showing() const { return showing_; }

private:
    void pass();

    bool showing_ = false;
};

} // namespace quorbel
