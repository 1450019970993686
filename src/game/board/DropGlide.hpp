#pragma once
// A refused drop glides back: when the board sends a held piece back to the tray, a copy
// of its cells flies from where it was let go to its tray place while the piece itself,
// already back there for the rules, stays invisible; the copy goes when it lands or when
// the piece is picked up again. Only the look moves: the rules see the piece in its place
// at once. It must come before the pieces in scene order, so that it hears of the refusal
// while the piece still stands where it was let go.
#include "engine/core/component.hpp"
#include "engine/ui/tween.hpp"
#include "game/board/Shape.hpp"
#include "game/board/ShapeStorage.hpp"

namespace quorbel {

class DropGlide : public engine::Component {
public:
    engine::Ref<ShapeStorage> shapeStorage;
    double seconds = 0.18;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    [[nodiscard]] bool gliding() const { return static_cast<bool>(copy_); }

private:
    void OnRefused();
    void land();
    static void setAlpha(Shape& piece, float alpha);

    engine::Ref<Shape> piece_;
    engine::Ref<engine::SceneObject> copy_;
    engine::Tweens::Id tween_ = 0;
};

} // namespace quorbel
