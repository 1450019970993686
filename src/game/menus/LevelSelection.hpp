#pragma once
// The level picker: button i stands for the level with build index i + 2, and only the
// levels up to the furthest unlocked one ("levelAt") can be pressed. Each finished level
// shows its mark (entry i of `finishedMarks`).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_controls.hpp"

namespace quorbel {

class LevelSelection : public engine::Component {
public:
    /// One button per level, in level order.
    std::vector<engine::Ref<engine::Button>> lvlButtons;
    /// One mark per level, in level order, shown once the level is finished.
    std::vector<engine::Ref<engine::SceneObject>> finishedMarks;

    void onStart() override;
};

} // namespace quorbel
