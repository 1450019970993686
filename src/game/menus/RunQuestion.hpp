#pragma once
// The question put before a run is thrown away: the main menu's PLAY while a run is saved,
// the pause panel's START AGAIN. It names the points the run would lose ("Your run of
// 1234 points"); its confirm button is bound in the scene to what throws the run away, its
// cancel button to Cancel, and the scene's back key cancels it too. A run of no points
// loses nothing and is not asked about.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class RunQuestion : public engine::Component {
public:
    /// The line that names the points; the question is the component's own object.
    engine::Ref<engine::TextLabel> pointsLine;

    /// Puts the question for a run of `points`.
    void Ask(std::int32_t points);
    /// Puts the question away; the run stays.
    void Cancel();
    [[nodiscard]] bool asking() const { return gameObject().activeSelf(); }
};

} // namespace quorbel
