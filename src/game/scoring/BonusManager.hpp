#pragma once
// The colour bonus display: when a move clears the last squares of an earlier theme's
// colour, shows that colour's bonus picture for 2 seconds, with the bonus sound.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "game/events/Config.hpp"

namespace quorbel {

class BonusManager : public engine::Component {
public:
    /// The bonus pictures, each bearing a Bonus.
    std::vector<engine::Ref<engine::SceneObject>> bonusList;

    /// Listens from its first frame on; once deactivated it stays deaf.
    void onStart() override;
    void onDisable() override;

private:
    void ShowBonusScreen(Config::SquareColor color);
    engine::Routine DeactivateBonus(engine::Ref<engine::SceneObject> obj);
};

} // namespace quorbel
