#pragma once
// The praise display: a move that completes two or more lines shows one praise writing
// picked at random, with the praise sound for the first four writings and the bonus
// sound for the later ones. Each writing hides itself (WrittingShape).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace quorbel {

class CongratulationWrittings : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> writings;

    /// Listens from its first frame on; once deactivated it stays deaf.
    void onStart() override;
    void onDisable() override;

private:
    void ShowCongratulationWrittings();
};

} // namespace quorbel
