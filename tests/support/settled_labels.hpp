#pragma once
// Number labels count up to a new value over a moment; a test that reads what a label
// settles on runs the frames until it has.
#include <string>
#include <string_view>

#include "engine/ui/ui_graphics.hpp"
#include "game/scoring/CountingLabel.hpp"

namespace testing_support {

/// The text the label at `path` ends on, once its count (if any) is over; at most two
/// seconds of frames are run.
template <class Harness> std::string settledText(Harness& h, std::string_view path) {
    engine::SceneObject& o = h.object(path);
    if (const auto* counter = o.template getComponent<quorbel::CountingLabel>())
        for (int frame = 0; frame < 120 && !counter->settled(); ++frame)
            h.step();
    return o.template getComponent<engine::TextLabel>()->text();
}

} // namespace testing_support
