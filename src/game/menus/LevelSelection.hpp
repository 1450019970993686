#pragma once
// The level picker: button i stands for the level with build index i + 2, and only the
// levels up to the furthest unlocked one ("levelAt") can be pressed. Each finished level
// shows its mark (entry i of `finishedMarks`) and its best stars (`starRows`).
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
    /// One row of stars per level, in level order, shown once the level is finished: its
    /// first children are the stars, lit for each star the level has earned.
    std::vector<engine::Ref<engine::SceneObject>> starRows;

    static constexpr engine::Color kStarEarned{1.0f, 0.83f, 0.3f, 1};
    static constexpr engine::Color kStarNotEarned{0.3f, 0.32f, 0.5f, 0.8f};

    void onStart() override;
};

} // namespace quorbel
