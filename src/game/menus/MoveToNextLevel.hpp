#pragma once
// The next-level button of a level scene: it opens the scene after this one in the build
// list and raises the furthest unlocked level ("levelAt") to it. The level with build
// index 7 is the last one.
#include <cstdint>

#include "engine/core/component.hpp"
#include "game/menus/LevelProgress.hpp"

namespace quorbel {

class MoveToNextLevel : public engine::Component {
public:
    /// The build index of the next level; set on start.
    std::int32_t nextSceneLoad = 0;

    static constexpr int lastLevel = levels::kLastLevel;

    void onStart() override;

    void CLickButtonNextScene();
};

} // namespace quorbel
