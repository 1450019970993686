#pragma once
// The showing of a transient picture (a praise writing): each time its object is shown
// it pops from a smaller scale to its own, and `seconds` later it calls its onEnd
// bindings, which end the showing. Hidden before then, it calls nothing; shown again,
// it starts over.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/binding.hpp"

namespace quorbel {

class ShowingAnimation : public engine::Component {
public:
    /// From being shown to the onEnd calls, in game time.
    double seconds = 1.2;
    /// The pop: the scale it starts at, relative to its own, and how long it takes.
    float popFrom = 0.6f;
    double popSeconds = 0.25;
    std::vector<engine::Binding> onEnd;

    void onCreate() override;
    void onEnable() override;

private:
    engine::Routine Show();
    engine::Vec3 restScale_{1, 1, 1};
};

} // namespace quorbel
